// What the page shows: the latest picture or text screen the machine handed
// over, laid out on the stage (page_layout.js), in a window or full screen;
// and the text screen read back for the browser tests.
'use strict';

const TextColumns = 80;
const TextRows = 25;

// ---- The picture ------------------------------------------------------------

// The visible canvas holds the adapter's pixels one for one, and the
// compositor enlarges it without smoothing (page.css): of the
// ways to show a 320 x 200 picture 70 times a second, the one that costs the
// browser least (measured against scaling it up in a second canvas).
const picture = elements.screen;
const pictureContext = picture.getContext('2d', {willReadFrequently : true});
let pictureImage = null; // the run's latest picture
let pictureNumber = 0;   // its retrace

function LayOutPicture()
{
    const box = LayOutStage({width : picture.width, height : picture.height});
    picture.style.width = box.width + 'px';
    picture.style.height = box.height + 'px';
}

// Puts `image` on the canvas: the run's picture or the scrubber's X-ray.
function DrawImage(image)
{
    // Laid out again only when the picture changes size or comes back from
    // the text screen; a resize of the window lays it out by itself.
    if (picture.width !== image.width || picture.height !== image.height || picture.hidden) {
        picture.width = image.width;
        picture.height = image.height;
        picture.hidden = false;
        elements.text.hidden = true;
        LayOutPicture();
    }
    pictureContext.putImageData(image, 0, 0);
}

// The run's latest picture, unless the scrubber's picture stands in its
// place (page_scrub.js): the run's waits until the scrubber's view closes.
function DrawPicture()
{
    if (ScrubbedViewOpen() || !pictureImage) {
        return;
    }
    DrawImage(pictureImage);
    RunPictureShown(pictureNumber);
}

function PictureAsBase64()
{
    const bytes = pictureContext.getImageData(0, 0, picture.width, picture.height).data;
    let text = '';
    const chunk = 0x8000;
    for (let i = 0; i < bytes.length; i += chunk) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + chunk));
    }
    return btoa(text);
}

// ---- The text screen --------------------------------------------------------

let textScreen = null;
let glyphWidth = 0; // a monospace character's width per pixel of font size

function CssColour(colours, index)
{
    return `rgb(${colours[index * 3]}, ${colours[index * 3 + 1]}, ${colours[index * 3 + 2]})`;
}

// One row of cells as spans of one attribute each; the cursor's cell alone.
function TextRow(screen, row)
{
    const line = document.createElement('div');
    let span = null;
    let spanAttribute = -1;
    for (let column = 0; column < screen.columns; ++column) {
        const at = (row * screen.columns + column) * 2;
        const attribute = screen.cells[at + 1];
        const cursor =
            screen.cursorVisible && row === screen.cursorRow && column === screen.cursorColumn;
        if (span === null || attribute !== spanAttribute || cursor ||
            span.classList.contains('cursor')) {
            span = document.createElement('span');
            // Foreground: the low four bits; background: the next three (the top
            // bit blinks, which is not shown).
            span.style.color = CssColour(screen.colours, attribute & 0x0f);
            span.style.backgroundColor = CssColour(screen.colours, (attribute >> 4) & 0x07);
            if (cursor) {
                span.className = 'cursor';
            }
            spanAttribute = attribute;
            line.appendChild(span);
        }
        span.textContent += CodePage437[screen.cells[at]];
    }
    return line;
}

function LayOutText()
{
    const box = LayOutStage(null);
    const style = elements.text.style;
    if (glyphWidth === 0) {
        const measure = document.createElement('canvas').getContext('2d');
        measure.font = '100px ' + getComputedStyle(elements.text).fontFamily;
        glyphWidth = measure.measureText('M'.repeat(TextColumns)).width / (100 * TextColumns);
    }
    const columns = textScreen ? textScreen.columns : TextColumns;
    const rows = textScreen ? textScreen.rows : TextRows;
    const lineHeight = box.height / rows;
    style.width = box.width + 'px';
    style.height = box.height + 'px';
    style.lineHeight = lineHeight + 'px';
    style.fontSize = Math.min(lineHeight, box.width / (columns * glyphWidth)) + 'px';
}

function DrawText()
{
    const rows = [];
    for (let row = 0; row < textScreen.rows; ++row) {
        rows.push(TextRow(textScreen, row));
    }
    elements.text.replaceChildren(...rows);
    LayOutText();
    elements.text.hidden = false;
    elements.screen.hidden = true;
}

// ---- The latest picture, laid out -------------------------------------------

let latestKind = null; // 'graphics' or 'text'
let unshown = false;

// The machine's picture `number`, RGBA: kept until the page shows it.
function TakePicture(pixels, width, height, number)
{
    if (!pictureImage || pictureImage.width !== width || pictureImage.height !== height) {
        pictureImage = new ImageData(width, height);
    }
    pictureImage.data.set(pixels);
    pictureNumber = number;
    latestKind = 'graphics';
    unshown = true;
}

function TakeText(screen)
{
    textScreen = screen;
    latestKind = 'text';
    unshown = true;
}

function ShowLatest()
{
    if (!unshown) {
        return;
    }
    // The front panel's buttons and the X-ray's text follow the machine's
    // panel (a run starts with the X-ray on, and ends) with the picture.
    FollowPanel();
    unshown = false;
    if (latestKind === 'graphics') {
        DrawPicture();
    } else {
        DrawText();
    }
}

// The run's latest picture or text screen again, where the scrubber's
// picture stood.
function ShowRunAgain()
{
    unshown = latestKind !== null;
    ShowLatest();
}

function LayOut()
{
    if (latestKind === 'text') {
        LayOutText();
    } else {
        LayOutPicture();
    }
}
window.addEventListener('resize', LayOut);

// The text beside the picture is laid out again only when it shows or
// hides or changes its shape (lines and their longest), not at each of the
// registers' values.
let besideShape = '';

function TextShape(text)
{
    const lines = text.split('\n');
    return lines.length + 'x' + Math.max(...lines.map((line) => line.length));
}

function BesideChanged()
{
    const shape = Array
                      .from(elements.beside.children,
                            (child) => (child.hidden              ? '-'
                                        : child.tagName !== 'PRE' ? child.id
                                        : child.id === 'probe'    ? 'probe' // one size always
                                                                  : TextShape(child.textContent)))
                      .join(' ');
    if (shape !== besideShape) {
        besideShape = shape;
        LayOut();
    }
}
document.addEventListener('fullscreenchange', LayOut);
elements.fullScreen.addEventListener('click', () => {
    if (document.fullscreenElement) {
        document.exitFullscreen();
    } else {
        elements.stage.requestFullscreen().catch(
            (error) => { elements.status.textContent = `Full screen refused: ${error.message}`; });
    }
});

// ---- Read back, for the browser tests ---------------------------------------

// What the text screen shows, read back from the page: rows of text, the
// cursor's cell, and the colours of a cell as drawn.
function ReadTextScreen()
{
    const rows = Array.from(elements.text.children, (line) => line.textContent);
    let cursor = null;
    Array.from(elements.text.children).forEach((line, row) => {
        const mark = line.querySelector('.cursor');
        if (mark) {
            let column = 0;
            for (let span = line.firstChild; span !== mark; span = span.nextSibling) {
                column += span.textContent.length;
            }
            cursor = {row : row, column : column};
        }
    });
    return {shown : !elements.text.hidden, rows : rows, cursor : cursor};
}

function TextCellColours(row, column)
{
    let left = column;
    for (const span of elements.text.children[row].children) {
        if (left < span.textContent.length) {
            const style = getComputedStyle(span);
            return {foreground : style.color, background : style.backgroundColor};
        }
        left -= span.textContent.length;
    }
    return null;
}

// Where the picture, its text and the buttons lie, in CSS pixels: each box
// as left, top, width and height.
function ReadLayout()
{
    const box = (element) => {
        const rect = element.getBoundingClientRect();
        return [ rect.left, rect.top, rect.width, rect.height ];
    };
    return {
        viewport : [ document.documentElement.clientWidth, document.documentElement.clientHeight ],
        ratio : window.devicePixelRatio,
        picture : [ picture.width, picture.height ],
        canvas : box(picture),
        registers : elements.registers.hidden ? null : box(elements.registers),
        buttons :
            Array.from(document.querySelectorAll('button'), (button) => [button.id, box(button)]),
    };
}
