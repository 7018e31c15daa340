// Firefox: Debian's firefox-esr, headless, driven by puppeteer-core over WebDriver BiDi. BiDi has no
// media emulation, so reduced motion and forced colours are preferences of a browser started for them
// (one per set of preferences, started when a page first asks for it); print has no preference at all.
export const emulates = { reducedMotion: true, forcedColors: true, print: false, deviceScaleFactor: true };

// The preferences that make Firefox match a media feature.
const preferences = {
    reducedMotion: { 'ui.prefersReducedMotion': 1 },
    // "Always override the page's colours" is Firefox's forced colours mode.
    forcedColors: { 'browser.display.document_color_use': 2 },
};

export function findFirefox() {
    return process.env.CORVANE_FIREFOX ?? '/usr/bin/firefox-esr';
}

export async function launch() {
    const { default: puppeteer } = await import('puppeteer-core');
    const browsers = new Map();
    const browserFor = (key, prefs) => {
        if (!browsers.has(key)) {
            browsers.set(
                key,
                puppeteer.launch({ browser: 'firefox', executablePath: findFirefox(), headless: true, extraPrefsFirefox: prefs }),
            );
        }
        return browsers.get(key);
    };
    const first = await browserFor('', {});
    return {
        version: (await first.version()).replace(/^firefox\//, ''),
        async newPage(options) {
            const wanted = [];
            if (options.reducedMotion === 'reduce') wanted.push('reducedMotion');
            if (options.forcedColors === 'active') wanted.push('forcedColors');
            const prefs = Object.assign({}, ...wanted.map((name) => preferences[name]));
            const page = await (await browserFor(wanted.join('+'), prefs)).newPage();
            await page.setViewport({
                width: options.width,
                height: options.height,
                deviceScaleFactor: options.deviceScaleFactor ?? 1,
            });
            return {
                goto: (url) => page.goto(url),
                evaluate: (fn, arg) => page.evaluate(fn, arg),
                waitFor: (fn, arg, timeout) => page.waitForFunction(fn, { timeout, polling: 'raf' }, arg),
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
            for (const browser of browsers.values()) {
                await (await browser).close();
            }
        },
    };
}
