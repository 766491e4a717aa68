// The page's half of its screen: the machine calls these at every retrace
// with the picture it has just finished; the page keeps the latest.
mergeInto(LibraryManager.library, {
    PagePresentPicture : function(rgba, width, height, number) {
        Module.page.presentPicture(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height,
                                   number >>> 0);
    },
    PagePresentText : function(cells, columns, rows, colours, cursorVisible, cursorRow,
                               cursorColumn, number) {
        Module.page.presentText({
            cells : HEAPU8.slice(cells, cells + columns * rows * 2),
            columns : columns,
            rows : rows,
            colours : HEAPU8.slice(colours, colours + 16 * 3),
            cursorVisible : cursorVisible !== 0,
            cursorRow : cursorRow,
            cursorColumn : cursorColumn,
            number : number >>> 0,
        });
    },
    PagePresentRegisters : function(text, length) {
        Module.page.presentRegisters(
            String.fromCharCode.apply(null, HEAPU8.subarray(text, text + length)));
    },
    PagePresentScrubbed : function(rgba, width, height, number) {
        Module.page.presentScrubbed(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height,
                                    number >>> 0);
    },
    PagePresentStatus : function(text, length) {
        Module.page.presentStatus(
            String.fromCharCode.apply(null, HEAPU8.subarray(text, text + length)));
    },
    PagePresentNote : function(text, length) {
        Module.page.presentNote(
            String.fromCharCode.apply(null, HEAPU8.subarray(text, text + length)));
    },
    PagePresentProbe : function(text, length) {
        Module.page.presentProbe(
            String.fromCharCode.apply(null, HEAPU8.subarray(text, text + length)));
    },
    // Copied out: the machine goes on and the page's save finishes later.
    PageSaveState : function(number, planes, planesSize, dac, registers, registersLength, stores,
                             storesLength, ports, portsLength, pixels, width, height, colours) {
        const text = (at, length) => new TextDecoder().decode(HEAPU8.subarray(at, at + length));
        Module.page.saveState({
            number : number >>> 0,
            planes : HEAPU8.slice(planes, planes + planesSize),
            dac : HEAPU8.slice(dac, dac + 768),
            registers : text(registers, registersLength),
            stores : text(stores, storesLength),
            ports : text(ports, portsLength),
            pixels : HEAPU8.slice(pixels, pixels + width * height),
            width : width,
            height : height,
            colours : HEAPU8.slice(colours, colours + 768),
        });
    },
});
