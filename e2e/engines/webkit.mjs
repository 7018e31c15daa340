// WebKit: Debian's WebKitGTK (webkit2gtk-driver, MiniBrowser) driven by selenium-webdriver over W3C
// WebDriver. MiniBrowser has no headless mode, so every engine gets an Xvfb display of its own, and the
// driver is started here on a free port and reached by its address: selenium never looks for a driver.
//
// What it takes (WebKitGTK 2.50):
// - capabilities browserName "MiniBrowser" and "webkitgtk:browserOptions" naming the MiniBrowser program
//   of WebKitGTK 4.1 with the argument --automation;
// - a gtk.css that shrinks the toolbar, or the window is at least 447 px wide; window sizes are outer
//   sizes, so the page's size is measured and the window resized by the difference;
// - without a window manager the window loses the input focus and :focus-visible never matches: the
//   window is focused with xdotool after every navigation, one window per browser;
// - the first screenshot is blank until the fonts are ready and two animation frames have passed;
// - prefers-reduced-motion matches when GTK's animations are off (gtk-enable-animations=false), which is
//   a setting of the whole browser: a second driver and browser serve pages that ask for it;
// - there is no forced colours mode and no print emulation;
// - pages that ask for the accessibility tree get a driver and browser of their own, on a display and a
//   D-Bus session of their own (atspi.mjs).
import { spawn, spawnSync } from 'node:child_process';
import { createWriteStream, existsSync, mkdirSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { atspiCalls, startBus } from './atspi.mjs';
import { startDisplay } from './display.mjs';

export const emulates = { reducedMotion: true, forcedColors: false, print: false, deviceScaleFactor: false };
export const accessibility = 'atspi';

export function findDriver() {
    return process.env.CORVANE_WEBKIT_DRIVER ?? '/usr/bin/WebKitWebDriver';
}

// MiniBrowser of WebKitGTK 4.1 lies in the multiarch library folder.
export function findMiniBrowser() {
    for (const folder of readdirSync('/usr/lib')) {
        const candidate = join('/usr/lib', folder, 'webkit2gtk-4.1', 'MiniBrowser');
        if (existsSync(candidate)) {
            return candidate;
        }
    }
    return null;
}

function freePort() {
    return new Promise((resolve, reject) => {
        const server = createServer();
        server.on('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The driver with its browser, in a profile folder whose GTK settings the browser reads.
// With accessibility, on a display and a bus of its own. Returns { session, display, accessibilityBus, stop }.
async function startSession(Builder, display, { reducedMotion, accessible }, log) {
    const profile = mkdtempSync(join(tmpdir(), 'corvane-webkit-'));
    mkdirSync(join(profile, 'gtk-3.0'));
    // Toolbar and address field as small as GTK lets them be, so that a 375 px window is possible.
    writeFileSync(
        join(profile, 'gtk-3.0', 'gtk.css'),
        '* { min-width: 0; min-height: 0; padding: 0; margin: 0; border-width: 0; font-size: 1px; -gtk-icon-transform: scale(0.01); }\n',
    );
    writeFileSync(
        join(profile, 'gtk-3.0', 'settings.ini'),
        `[Settings]\ngtk-enable-animations=${reducedMotion ? 'false' : 'true'}\n`,
    );
    const screen = accessible ? await startDisplay(log) : null;
    const bus = accessible ? await startBus(log) : null;
    const port = await freePort();
    const driver = spawn(findDriver(), [`--port=${port}`, '--host=127.0.0.1'], {
        env: { ...(bus?.env ?? process.env), DISPLAY: screen?.display ?? display, XDG_CONFIG_HOME: profile, GDK_BACKEND: 'x11' },
        stdio: ['ignore', log, log],
    });
    process.on('exit', () => driver.kill());
    const server = `http://127.0.0.1:${port}`;
    for (let tries = 0; ; tries++) {
        try {
            if ((await fetch(`${server}/status`)).ok) break;
        } catch {
            // not listening yet
        }
        if (tries > 200 || driver.exitCode !== null) throw new Error(`WebKitWebDriver did not start on ${server}`);
        await sleep(25);
    }
    // The driver's own address, whatever SELENIUM_REMOTE_URL says.
    const session = await new Builder()
        .disableEnvironmentOverrides()
        .usingServer(server)
        .withCapabilities({
            browserName: 'MiniBrowser',
            'webkitgtk:browserOptions': { binary: findMiniBrowser(), args: ['--automation'] },
        })
        .build();
    return {
        session,
        display: screen?.display ?? display,
        accessibilityBus: bus?.env,
        async stop() {
            await session.quit().catch(() => {});
            driver.kill();
            await bus?.stop();
            screen?.stop();
            rmSync(profile, { recursive: true, force: true });
        },
    };
}

function crop(PNG, png, clip) {
    const image = PNG.sync.read(png);
    const out = new PNG({ width: clip.width, height: clip.height });
    PNG.bitblt(image, out, clip.x, clip.y, clip.width, clip.height, 0, 0);
    return PNG.sync.write(out);
}

export async function launch({ logFile }) {
    const { Builder, By, Key, Origin } = await import('selenium-webdriver');
    const { PNG } = await import('pngjs');
    const keys = { Tab: Key.TAB, Space: Key.SPACE, Enter: Key.ENTER, Escape: Key.ESCAPE, Shift: Key.SHIFT };
    const log = await new Promise((resolve) => {
        const stream = createWriteStream(logFile, { flags: 'a' });
        stream.on('open', () => resolve(stream));
    });
    const screen = await startDisplay(log);
    const sessions = new Map();
    const sessionFor = (wanted) => {
        const key = JSON.stringify(wanted);
        if (!sessions.has(key)) sessions.set(key, startSession(Builder, screen.display, wanted, log));
        return sessions.get(key);
    };
    const { session: first } = await sessionFor({ reducedMotion: false, accessible: false });
    const version = (await first.getCapabilities()).get('browserVersion');
    // What the window adds around the page (the shrunk toolbar), learnt from the first resize.
    const chrome = { width: 0, height: 20 };

    return {
        version,
        async newPage(options) {
            const wanted = { reducedMotion: options.reducedMotion === 'reduce', accessible: Boolean(options.accessibility) };
            const { session, display, accessibilityBus } = await sessionFor(wanted);
            const evaluate = (fn, arg) => session.executeScript(`return (${fn}).apply(null, arguments)`, arg);
            const focusWindow = () => {
                const run = spawnSync('xdotool', ['search', '--onlyvisible', '--class', 'MiniBrowser', 'windowfocus', '--sync'], {
                    env: { ...process.env, DISPLAY: display },
                    timeout: 5000,
                    encoding: 'utf8',
                });
                if (run.status !== 0) throw new Error(`xdotool cannot focus MiniBrowser: ${run.stderr ?? run.error}`);
            };
            // The window takes its new size at once, the page a moment later: wait for the page's size;
            // if it does not come, learn from the settled sizes what the window adds and try again.
            const resize = async () => {
                for (let tries = 0; tries < 3; tries++) {
                    const rect = { width: options.width + chrome.width, height: options.height + chrome.height };
                    await session.manage().window().setRect(rect);
                    let sizes;
                    for (const end = Date.now() + 2000; Date.now() < end; await sleep(16)) {
                        sizes = await evaluate(() => [window.outerWidth, window.outerHeight, window.innerWidth, window.innerHeight]);
                        if (sizes[2] === options.width && sizes[3] === options.height) return;
                    }
                    const [added, addedHeight] = [sizes[0] - sizes[2], sizes[1] - sizes[3]];
                    if (added >= 0 && added < 200 && addedHeight >= 0 && addedHeight < 200) {
                        chrome.width = added;
                        chrome.height = addedHeight;
                    }
                }
                throw new Error(`WebKit: cannot make the page ${options.width} by ${options.height}`);
            };
            return {
                ...atspiCalls(accessibilityBus, () => evaluate(() => location.href)),
                async goto(url) {
                    await session.get(url);
                    await resize();
                    focusWindow();
                    // Screenshots stay blank until the fonts are in and two frames have been drawn.
                    await evaluate(async () => {
                        await document.fonts.ready;
                        await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
                    });
                },
                evaluate,
                // A script asked while the page loads again ends with the old page ("before the unload
                // event"): that is not yet the awaited state, so the wait asks the new page.
                async waitFor(fn, arg, timeout = 10000) {
                    const end = Date.now() + timeout;
                    const ask = () =>
                        evaluate(fn, arg).catch((error) => {
                            if (error.name === 'NoSuchFrameError' || /unload/.test(error.message)) return false;
                            throw error;
                        });
                    while (!(await ask())) {
                        if (Date.now() > end) throw new Error(`WebKit: timed out waiting for ${fn}`);
                        await sleep(16);
                    }
                },
                click: async (selector) => (await session.findElement(By.css(selector))).click(),
                clickAt: (x, y) =>
                    session.actions().move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT }).press().release().perform(),
                async press(key) {
                    const names = key.split('+').map((name) => keys[name] ?? name);
                    let actions = session.actions();
                    for (const name of names) actions = actions.keyDown(name);
                    for (const name of names.reverse()) actions = actions.keyUp(name);
                    await actions.perform();
                },
                mouseMove: (x, y) => session.actions().move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT }).perform(),
                mouseClick: (x, y) =>
                    session.actions().move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT }).click().perform(),
                async screenshot(clip) {
                    const png = Buffer.from(await session.takeScreenshot(), 'base64');
                    return clip ? crop(PNG, png, clip) : png;
                },
                // The window stays for the next page, which replaces this one.
                close: () => session.get('about:blank'),
            };
        },
        async close() {
            for (const started of sessions.values()) {
                await (await started).stop();
            }
            screen.stop();
            log.end();
        },
    };
}
