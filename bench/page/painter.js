// Stands in for the emulated PC on a page: a new 320 x 200 image put into
// the page's canvas (#screen) at every animation frame, nothing emulated.
// It answers the same calls as the demo page, so that one driver measures
// every page side by side (bench/page/page_cpu.sh).
'use strict';
(() => {
    // How long each demo runs on the demo page, in ms: the same stretch here.
    const Lengths = {starfield : 12900, plasma : 23100};
    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d');
    canvas.width = 320;
    canvas.height = 200;
    canvas.hidden = false;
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

    window.demoPage = {
        loadedAt : performance.now(),
        ready : Promise.resolve(),
        presented : () => presented,
        readTextScreen : () => ({shown : false, rows : []}),
        start(name) {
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
})();
