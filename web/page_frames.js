// When the page shows the latest picture and when a paced run wakes: both at
// the browser's animation frames, with a timer where those stall.
'use strict';

// ---- Showing the latest picture at animation frames ------------------------

let lastAnimationFrame = 0;

// An animation frame is asked for only when a picture waits to be shown: a
// page with nothing new (a paused run, the end of a run) draws nothing and
// keeps the browser idle.
let animationFrameAsked = false;

function OnAnimationFrame(now)
{
    animationFrameAsked = false;
    lastAnimationFrame = now;
    WakeIfDue();
    ShowLatest();
}

function AskForAnimationFrame()
{
    if (!animationFrameAsked) {
        animationFrameAsked = true;
        requestAnimationFrame(OnAnimationFrame);
    }
}

// A picture was taken (page_screen.js): it shows at the next frame.
function ShowAtNextAnimationFrame()
{
    AskForAnimationFrame();
}

// Where animation frames stall (a headless browser), pictures still show, at
// most as often as a common display refreshes.
const AnimationFrameStall = 250;
const FallbackInterval = 1000 / 60;
let lastFallback = 0;

function AnimationFramesStall(now)
{
    return now - lastAnimationFrame > AnimationFrameStall;
}

function ShowIfAnimationFramesStall()
{
    const now = performance.now();
    if (AnimationFramesStall(now) && now - lastFallback >= FallbackInterval) {
        lastFallback = now;
        ShowLatest();
    }
}

// ---- The run's waits --------------------------------------------------------

// A paced run that is ahead of the browser's clock sleeps until the first
// animation frame at or after the moment it waits for, and runs on in that
// frame's callback, which then draws what it made: one wake a display frame
// for running and drawing alike, instead of a timer's wake beside each frame.
// A picture is drawn at the same frame as if a timer had woken the run at the
// moment. Where animation frames stall (a hidden tab, a headless browser),
// a timer wakes the run: at the moment itself once frames are seen to stall,
// else a stall's length after it.
let sleeping = null; // {moment, wakeUp, timer}

function Wake()
{
    const {wakeUp, timer} = sleeping;
    sleeping = null;
    clearTimeout(timer);
    wakeUp();
}

function WakeIfDue()
{
    if (!sleeping) {
        return;
    }
    if (performance.now() >= sleeping.moment) {
        Wake();
    } else {
        AskForAnimationFrame();
    }
}

function SleepUntil(moment, wakeUp)
{
    const now = performance.now();
    const backstop = AnimationFramesStall(now) ? moment : moment + AnimationFrameStall;
    sleeping = {moment : moment, wakeUp : wakeUp, timer : setTimeout(Wake, backstop - now)};
    AskForAnimationFrame();
}
