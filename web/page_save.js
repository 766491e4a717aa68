// The front panel's save in the page: the adapter's state at the picture
// shown, offered as one download, NAME-PICTURE.adapter.tar, holding the
// folder record and the window write (planes.bin, dac.bin, registers.txt,
// stores.csv, ports.csv, picture.png). The browser has neither libpng nor tar, so the
// two small formats are written here: an indexed PNG whose pixel data the
// browser's own deflate compresses, and a POSIX ustar archive.
'use strict';

const Crc32Table = (() => {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; n += 1) {
        let c = n;
        for (let k = 0; k < 8; k += 1) {
            c = (c & 1) ? (0xEDB88320 ^ (c >>> 1)) : (c >>> 1);
        }
        table[n] = c >>> 0;
    }
    return table;
})();

function Crc32(bytes)
{
    let crc = 0xFFFFFFFF;
    for (const byte of bytes) {
        crc = Crc32Table[(crc ^ byte) & 0xFF] ^ (crc >>> 8);
    }
    return (crc ^ 0xFFFFFFFF) >>> 0;
}

function Concatenate(parts)
{
    const out = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
    let at = 0;
    for (const part of parts) {
        out.set(part, at);
        at += part.length;
    }
    return out;
}

function BigEndian32(value)
{
    return new Uint8Array(
        [ value >>> 24, (value >>> 16) & 0xFF, (value >>> 8) & 0xFF, value & 0xFF ]);
}

function PngChunk(type, data)
{
    const typed = Concatenate([ new TextEncoder().encode(type), data ]);
    return Concatenate([ BigEndian32(data.length), typed, BigEndian32(Crc32(typed)) ]);
}

async function Deflate(bytes)
{
    // 'deflate' is the zlib format a PNG's pixel data takes.
    const stream = new Blob([ bytes ]).stream().pipeThrough(new CompressionStream('deflate'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
}

// The picture's values, 8 bits a pixel, with the 256 colours as its
// palette: the adapter's own pixels, unscaled.
async function IndexedPng(pixels, width, height, colours)
{
    const rows = new Uint8Array((width + 1) * height); // each row: filter 0, then its values
    for (let y = 0; y < height; y += 1) {
        rows.set(pixels.subarray(y * width, (y + 1) * width), y * (width + 1) + 1);
    }
    const header =
        Concatenate([ BigEndian32(width), BigEndian32(height), new Uint8Array([ 8, 3, 0, 0, 0 ]) ]);
    return Concatenate([
        new Uint8Array([ 0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A ]),
        PngChunk('IHDR', header),
        PngChunk('PLTE', colours),
        PngChunk('IDAT', await Deflate(rows)),
        PngChunk('IEND', new Uint8Array(0)),
    ]);
}

const TarBlock = 512;

// A ustar header: `size` bytes of a file, or a folder.
function TarHeader(name, size, folder)
{
    const header = new Uint8Array(TarBlock);
    const put = (text, at) => header.set(new TextEncoder().encode(text), at);
    const octal = (value, digits) => value.toString(8).padStart(digits, '0');
    put(name, 0);
    put(folder ? '0000755' : '0000644', 100);
    put('0000000', 108);
    put('0000000', 116);
    put(octal(size, 11), 124);
    put(octal(Math.floor(Date.now() / 1000), 11), 136);
    put('        ', 148); // the checksum counts itself as spaces
    put(folder ? '5' : '0', 156);
    put('ustar\u000000', 257);
    const checksum = header.reduce((sum, byte) => sum + byte, 0);
    put(octal(checksum, 6) + '\u0000 ', 148);
    return header;
}

function Tar(folder, files)
{
    const parts = [ TarHeader(folder + '/', 0, true) ];
    for (const [name, bytes] of files) {
        parts.push(TarHeader(`${folder}/${name}`, bytes.length, false), bytes);
        parts.push(new Uint8Array((TarBlock - bytes.length % TarBlock) % TarBlock));
    }
    parts.push(new Uint8Array(2 * TarBlock));
    return Concatenate(parts);
}

// The state handed over by the machine, as the download's bytes.
async function StateArchive(program, state)
{
    const text = (value) => new TextEncoder().encode(value);
    const folder = `${program}-${state.number}.adapter`;
    const png = await IndexedPng(state.pixels, state.width, state.height, state.colours);
    return {
        name : folder + '.tar',
        bytes : Tar(folder,
                    [
                        [ 'planes.bin', state.planes ],
                        [ 'dac.bin', state.dac ],
                        [ 'registers.txt', text(state.registers) ],
                        [ 'stores.csv', text(state.stores) ],
                        [ 'ports.csv', text(state.ports) ],
                        [ 'picture.png', png ],
                    ]),
    };
}

function Download(name, bytes)
{
    const url = URL.createObjectURL(new Blob([ bytes ], {type : 'application/x-tar'}));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
}

function SaveState(program, state)
{
    StateArchive(program, state)
        .then((archive) => {
            demoPage.saved.push(archive);
            Download(archive.name, archive.bytes);
            elements.status.textContent = `saved ${archive.name}`;
        })
        .catch((error) => {
            elements.status.textContent = `cannot save the adapter's state: ${error.message}`;
        });
}
