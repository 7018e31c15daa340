// Chromium: Debian's chromium driven by playwright-core over the DevTools protocol. It emulates every
// media feature the tests ask for.
import { accessSync, constants } from 'node:fs';
import { delimiter, join } from 'node:path';

// The chromium found on PATH, or null.
export function findChromium() {
    for (const folder of (process.env.PATH ?? '').split(delimiter)) {
        for (const name of ['chromium', 'chromium-browser']) {
            const candidate = join(folder, name);
            try {
                accessSync(candidate, constants.X_OK);
                return candidate;
            } catch {
                // not in this folder
            }
        }
    }
    return null;
}

export const emulates = { reducedMotion: true, forcedColors: true, print: true, deviceScaleFactor: true };
export const accessibility = 'cdp';

export async function launch() {
    const { chromium } = await import('playwright-core');
    // The sandbox cannot start as root; as anyone else it stays on.
    const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
    const browser = await chromium.launch({ executablePath: findChromium(), args: asRoot ? ['--no-sandbox'] : [] });
    return {
        version: browser.version(),
        async newPage(options) {
            const page = await browser.newPage({
                viewport: { width: options.width, height: options.height },
                deviceScaleFactor: options.deviceScaleFactor ?? 1,
            });
            let session;
            await page.emulateMedia({
                reducedMotion: options.reducedMotion ?? 'no-preference',
                forcedColors: options.forcedColors ?? 'none',
                media: options.media ?? 'screen',
            });
            return {
                goto: (url) => page.goto(url),
                evaluate: (fn, arg) => page.evaluate(fn, arg),
                waitFor: (fn, arg, timeout) => page.waitForFunction(fn, arg, { timeout, polling: 'raf' }),
                click: (selector) => page.click(selector),
                clickAt: (x, y) => page.mouse.click(x, y),
                press: (key) => page.keyboard.press(key),
                mouseMove: (x, y) => page.mouse.move(x, y),
                mouseClick: (x, y) => page.mouse.click(x, y),
                // Chromium alone: a DevTools protocol command, for what no web interface shows (the
                // accessibility tree).
                async cdp(method, params) {
                    session ??= await page.context().newCDPSession(page);
                    return session.send(method, params);
                },
                screenshot: (clip) => page.screenshot(clip ? { clip } : {}),
                close: () => page.close(),
            };
        },
        close: () => browser.close(),
    };
}
