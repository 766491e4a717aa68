// Stands in for the emulated PC on a page: a new 320 x 200 image put into
// the page's canvas (#screen) at every animation frame, nothing emulated.
// It answers the same calls as the demo page, so that one driver measures
// every page side by side (bench/page/page_cpu.sh). Loaded at the end of a
// page it makes the page's calls itself; loaded in the demo page's head, it
// keeps the emulated PC from loading and answers the calls that page's
// script makes, on that page's canvas and layout.
'use strict';
(() => {
    // How long each demo runs on the demo page, in ms: the same stretch here.
    const Lengths = {starfield : 12900, plasma : 23100};
    const image = new ImageData(320, 200);
    let presented = 0;

    // A picture that differs every frame, as the demos' do.
    function Paint(number)
    {
        const pixels = new Uint32Array(image.data.buffer);
        for (let i = 0; i < pixels.length; ++i) {
            pixels[i] = 0xFF000000 | ((i + number) & 0xFF) << 8;
        }
    }

    const painter = {
        loadedAt : performance.now(),
        ready : Promise.resolve(),
        presented : () => presented,
        readTextScreen : () => ({shown : false, rows : []}),
        start(name) {
            const context = document.getElementById('screen').getContext('2d');
            const startedAt = performance.now();
            const length = Lengths[name];
            presented = 0;
            return new Promise((resolve) => {
                let firstPresent = null;
                function OnFrame(now) {
                    if (now - startedAt >= length) {
                        resolve({exitCode : 0, startedAt, endedAt : now,
                                 firstPictureAt : firstPresent.at, presents : presented,
                                 firstPresent, lastPresent : {number : presented, at : now},
                                 captures : {}});
                        return;
                    }
                    Paint(++presented);
                    context.putImageData(image, 0, 0);
                    firstPresent = firstPresent || {number : presented, at : now};
                    requestAnimationFrame(OnFrame);
                }
                requestAnimationFrame(OnFrame);
            });
        },
    };

    if (document.getElementById('screen')) {
        window.demoPage = painter;
    } else {
        // The module's own definition then leaves this one in place.
        Object.defineProperty(window, 'createDemoModule',
                              {value : () => new Promise(() => {}), writable : false});
        document.addEventListener('DOMContentLoaded', () => Object.assign(window.demoPage, painter));
    }
})();
