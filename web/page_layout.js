// Where the picture and its text go on the stage. The picture is enlarged
// by whole numbers of device pixels, so that each of its pixels is the same
// block and strokes stay even; only a stage narrower than the picture's own
// pixels in device pixels scales it down, to its width. The text beside the picture (the X-ray's
// registers, and whatever else #beside holds) stands to its right where
// that leaves the picture as large as below it, else below: never over it.
'use strict';

const MonitorAspect = {
    width : 4,
    height : 3
};

// How much taller than wide a picture's pixels are shown: 1 where the
// picture's own shape is the monitor's (the X-ray's 800 x 600), 1.2 for
// 320 x 200 on the 4:3 monitor.
function PixelShape(picture)
{
    return (picture.width * MonitorAspect.height) / (MonitorAspect.width * picture.height);
}

// The device pixels each picture pixel takes across and down at an
// enlargement of `across`: whole numbers both ways, down as near the
// pixel's shape as they go.
function Blocks(picture, across)
{
    return {across : across, down : Math.max(1, Math.round(across * PixelShape(picture)))};
}

// The picture's CSS size in `area` (CSS pixels): the largest whole-number
// enlargement in device pixels that fits, never below one CSS pixel a
// picture pixel where the width allows it (the stage then scrolls down).
// Only an area narrower than the picture's own pixels in device pixels
// scales it down, to its width.
function PictureSize(picture, area)
{
    const ratio = window.devicePixelRatio || 1;
    const across = area.width * ratio;
    const down = area.height * ratio;
    if (across < picture.width) {
        const width = Math.max(1, area.width);
        return {
            width : width,
            height : (width * picture.height * PixelShape(picture)) / picture.width,
            whole : false
        };
    }
    const fits = (n) => {
        const blocks = Blocks(picture, n);
        return picture.width * blocks.across <= across && picture.height * blocks.down <= down;
    };
    let n = 1;
    while (fits(n + 1)) {
        ++n;
    }
    const least = Math.ceil(ratio - 1e-9);
    if (n < least && picture.width * least <= across) {
        n = least;
    }
    const blocks = Blocks(picture, n);
    return {
        width : (picture.width * blocks.across) / ratio,
        height : (picture.height * blocks.down) / ratio,
        whole : true
    };
}

// The largest 4:3 box in `area`, for the text screen, which has no pixels.
function MonitorBox(area)
{
    const scale = Math.min(area.width / MonitorAspect.width, area.height / MonitorAspect.height);
    return {
        width : Math.floor(scale * MonitorAspect.width),
        height : Math.floor(scale * MonitorAspect.height)
    };
}

// The probe's words fill at most the X-ray's own text area: five lines of
// 109 characters. Its box holds that much at any width, the lines wrapping
// where it is narrower (page.css), so that no probe is cut short and no move
// of the pointer lays the page out again.
const ProbeLines = 5;
const ProbeColumns = 109;
let probeCharacter = 0; // a character's width in the probe's font, CSS pixels

function SizeProbe()
{
    const probe = elements.probe;
    if (probe.hidden) {
        return;
    }
    const style = getComputedStyle(probe);
    if (probeCharacter === 0) {
        const measure = document.createElement('canvas').getContext('2d');
        measure.font = `${style.fontSize} ${style.fontFamily}`;
        probeCharacter = measure.measureText('M'.repeat(ProbeColumns)).width / ProbeColumns;
    }
    const width =
        probe.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    // A hair less than the width, so that rounding never counts a column
    // the line has no room for.
    const columns = Math.max(1, Math.floor(width / probeCharacter - 0.01));
    probe.style.height = ProbeLines * Math.ceil(ProbeColumns / columns) + 'lh';
}

// Lays out the stage for a picture of `picture` pixels, or for the text
// screen when `picture` is null, and returns the picture's CSS size.
function LayOutStage(picture)
{
    SizeProbe();
    const stage = elements.stage;
    const size = (area) => (picture ? PictureSize(picture, area) : MonitorBox(area));
    const whole = {width : stage.clientWidth, height : stage.clientHeight};
    if (getComputedStyle(elements.beside).display === 'none') {
        stage.classList.remove('below');
        return size(whole);
    }
    const side = elements.beside.getBoundingClientRect();
    const style = getComputedStyle(stage);
    const besideIt = size(
        {width : whole.width - side.width - parseFloat(style.columnGap), height : whole.height});
    const belowIt =
        size({width : whole.width, height : whole.height - side.height - parseFloat(style.rowGap)});
    const below = belowIt.width > besideIt.width;
    stage.classList.toggle('below', below);
    return below ? belowIt : besideIt;
}
