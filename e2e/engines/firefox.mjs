// Firefox: Debian's firefox-esr, headless, driven by puppeteer-core over WebDriver BiDi. BiDi has no
// media emulation, so reduced motion and forced colours are preferences of a browser started for them
// (one per set of preferences, started when a page first asks for it); print has no preference at all.
// Pages that ask for the accessibility tree get a browser of their own, headed on a display and a D-Bus
// session of its own: headless, Firefox exposes nothing to AT-SPI.
import { closeSync, openSync } from 'node:fs';
import { atspiCalls, startBus } from './atspi.mjs';
import { startDisplay } from './display.mjs';

export const emulates = { reducedMotion: true, forcedColors: true, print: false, deviceScaleFactor: true };
export const accessibility = 'atspi';

// The preferences that make Firefox match a media feature.
const preferences = {
    reducedMotion: { 'ui.prefersReducedMotion': 1 },
    // "Always override the page's colours" is Firefox's forced colours mode.
    forcedColors: { 'browser.display.document_color_use': 2 },
};

// What an evaluation says when the page it ran in went away meanwhile.
const replaced = /Execution context was destroyed|Cannot find context with specified id|DiscardedBrowsingContextError/;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export function findFirefox() {
    return process.env.CORVANE_FIREFOX ?? '/usr/bin/firefox-esr';
}

// A browser with the preferences; with accessibility, headed on a display and a bus of its own.
async function start(puppeteer, prefs, accessible, logFile) {
    const options = { browser: 'firefox', executablePath: findFirefox(), headless: true, extraPrefsFirefox: prefs };
    if (!accessible) return { browser: await puppeteer.launch(options), stop: async () => {} };
    const log = openSync(logFile, 'a');
    const screen = await startDisplay(log);
    const bus = await startBus(log);
    const browser = await puppeteer.launch({ ...options, headless: false, env: { ...bus.env, DISPLAY: screen.display } });
    return {
        browser,
        accessibilityBus: bus.env,
        async stop() {
            await bus.stop();
            screen.stop();
            closeSync(log);
        },
    };
}

export async function launch({ logFile }) {
    const { default: puppeteer } = await import('puppeteer-core');
    const browsers = new Map();
    const browserFor = (wanted) => {
        const key = wanted.join('+');
        if (!browsers.has(key)) {
            const prefs = Object.assign({}, ...wanted.map((name) => preferences[name] ?? {}));
            browsers.set(key, start(puppeteer, prefs, wanted.includes('accessibility'), logFile));
        }
        return browsers.get(key);
    };
    const first = (await browserFor([])).browser;
    return {
        version: (await first.version()).replace(/^firefox\//, ''),
        async newPage(options) {
            const wanted = [];
            if (options.reducedMotion === 'reduce') wanted.push('reducedMotion');
            if (options.forcedColors === 'active') wanted.push('forcedColors');
            if (options.accessibility) wanted.push('accessibility');
            const { browser, accessibilityBus } = await browserFor(wanted);
            const page = await browser.newPage();
            await page.setViewport({
                width: options.width,
                height: options.height,
                deviceScaleFactor: options.deviceScaleFactor ?? 1,
            });
            return {
                ...atspiCalls(accessibilityBus, () => page.evaluate(() => location.href)),
                goto: (url) => page.goto(url),
                evaluate: (fn, arg) => page.evaluate(fn, arg),
                // Asked from here, a frame's time apart, rather than with puppeteer's waitForFunction: on a
                // busy machine its poller in the page failed as "Waiting failed", without a reason. What fn
                // gives is judged in the page (an element stands for true), and a script that meets the page
                // being replaced is not yet the awaited state.
                async waitFor(fn, arg, timeout) {
                    const end = Date.now() + timeout;
                    const ask = () =>
                        page.evaluate(`Boolean((${fn})(${JSON.stringify(arg)}))`).catch((error) => {
                            if (replaced.test(error.message)) return false;
                            throw error;
                        });
                    while (!(await ask())) {
                        if (Date.now() > end) throw new Error(`Firefox: timed out waiting for ${fn}`);
                        await sleep(16);
                    }
                },
                click: (selector) => page.click(selector),
                clickAt: (x, y) => page.mouse.click(x, y),
                async press(key) {
                    // BiDi types a space as the character itself, not as the key's name.
                    const [modifier, name] = key.includes('+') ? key.split('+') : [null, key];
                    const bidiName = name === 'Space' ? ' ' : name;
                    if (modifier) await page.keyboard.down(modifier);
                    await page.keyboard.press(bidiName);
                    if (modifier) await page.keyboard.up(modifier);
                },
                mouseMove: (x, y) => page.mouse.move(x, y),
                mouseClick: (x, y) => page.mouse.click(x, y),
                screenshot: async (clip) => Buffer.from(await page.screenshot(clip ? { clip } : {})),
                close: () => page.close(),
            };
        },
        async close() {
            for (const started of browsers.values()) {
                const { browser, stop } = await started;
                await browser.close();
                await stop();
            }
        },
    };
}
