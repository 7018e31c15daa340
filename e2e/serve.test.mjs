// corvane-host serve in every engine: an edit of the description reloads the open page by itself, an
// open menu stays open over the reload, the published page itself holds no script, and many pages of
// one browser all load and all reload.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, renameSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';
import { clickToggle, outputFolder, publish } from './browser.mjs';
import { eachEngine, selectedEngines } from './engines.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const hostProgram = process.env.CORVANE_HOST ?? join(here, '..', 'build', 'host', 'corvane-host');

function description(text) {
    return { items: [{ text, url: 'https://example.org/' }, { text: 'Second', url: 'https://example.org/2' }] };
}

// Starts serve on a port of the system's choosing; resolves to the process and its address.
function startServe(menu, tmp, more = []) {
    const server = spawn(hostProgram, ['--project-json', menu, 'serve', '--port', '0', ...more], {
        env: { ...process.env, TMPDIR: tmp },
        stdio: ['ignore', 'pipe', 'pipe'],
    });
    let out = '';
    let err = '';
    server.stderr.on('data', (chunk) => {
        err += chunk;
    });
    return new Promise((resolve, reject) => {
        const timer = setTimeout(() => reject(new Error(`serve printed no address: ${err}`)), 10000);
        server.stdout.on('data', (chunk) => {
            out += chunk;
            const line = out.match(/^(http:\/\/127\.0\.0\.1:\d+\/)\n/);
            if (line) {
                clearTimeout(timer);
                resolve({ server, address: line[1], errors: () => err });
            }
        });
        server.on('exit', (code) => reject(new Error(`serve ended with ${code}: ${err}`)));
    });
}

function exitOf(server) {
    return new Promise((resolve) => server.on('exit', (code, signal) => resolve(signal ?? code)));
}

const firstItem = (page) => page.evaluate(() => document.querySelector('nav > a').textContent);
const isChecked = (page) => page.evaluate(() => document.querySelector('nav > input').checked);
// Every address the page holds or loaded that leads to the server, with its status: the page's links
// and style sheets as fetched, the rest (fonts, images) as the browser loaded them.
async function addressStatuses() {
    const here = location.origin;
    const addresses = [...document.querySelectorAll('a[href], link[href], img[src], script[src]')]
        .map((element) => element.href || element.src)
        .filter((address) => address.startsWith(`${here}/`));
    const statuses = {};
    for (const address of new Set(addresses)) {
        statuses[address] = (await fetch(address, { method: 'HEAD' })).status;
    }
    for (const entry of performance.getEntriesByType('resource')) {
        // The browser asks for a favicon of its own accord; the page names none.
        if (entry.name.startsWith(`${here}/`) && !entry.name.includes('/.corvane-serve/') && !entry.name.endsWith('/favicon.ico')) {
            statuses[entry.name] = entry.responseStatus;
        }
    }
    return statuses;
}

// Whether the first item lies wholly inside the window.
function firstItemInside() {
    const box = document.querySelector('nav > a').getBoundingClientRect();
    return box.left >= 0 && box.top >= 0 && box.right <= innerWidth && box.bottom <= innerHeight;
}

eachEngine((engine) => {
    test('the served page reloads by itself after an edit and keeps the menu open', async () => {
        mkdirSync(outputFolder, { recursive: true });
        const folder = mkdtempSync(join(outputFolder, `serve-${engine.name}-`));
        const menu = join(folder, 'menu.json');
        writeFileSync(menu, JSON.stringify(description('Before')));
        const { server, address, errors } = await startServe(menu, folder);
        const page = await engine.newPage({ width: 800, height: 600 });
        try {
            await page.goto(address);
            assert.equal(await firstItem(page), 'Before');
            await clickToggle(page);
            const open = await isChecked(page);
            // Wait until the first item has slid fully into the window.
            await page.waitFor(firstItemInside);
            await page.evaluate(() => {
                window.notReloaded = true;
            });

            // An editor's save: a new file renamed over the old one.
            const saved = Date.now();
            writeFileSync(`${menu}.new`, JSON.stringify(description('After')));
            renameSync(`${menu}.new`, menu);
            // Loaded to the end, where the script puts the menu's state back.
            await page.waitFor(
                () => document.readyState === 'complete' && document.querySelector('nav > a')?.textContent === 'After',
                null,
                5000,
            );
            const took = Date.now() - saved;
            assert.ok(took < 2000, `the page showed the edit after ${took} ms`);
            assert.equal(await page.evaluate(() => window.notReloaded === true), false, 'the page was loaded again');
            assert.equal(await isChecked(page), open, 'the menu is as open as before');
            assert.ok(await page.evaluate(firstItemInside), "the open menu's first item is in the window at once");

            // A broken edit leaves the page standing, with the message in a banner.
            writeFileSync(menu, '{"items": [');
            await page.waitFor(() => document.getElementById('corvane-serve-banner') !== null, null, 5000);
            assert.match(await page.evaluate(() => document.getElementById('corvane-serve-banner').textContent), /bad JSON/);
            assert.equal(await firstItem(page), 'After');
        } finally {
            await page.close();
            const ended = exitOf(server);
            server.kill('SIGTERM');
            assert.equal(await ended, 0, errors());
        }
        assert.deepEqual(readdirSync(folder).filter((name) => name.startsWith('corvane-serve-')), [],
            'the private folder is gone');

        // What publish writes stays free of script: only the server adds it.
        const published = readFileSync(fileURLToPath(publish('served', description('After'))), 'utf8');
        assert.ok(!published.includes('<script') && !published.includes('corvane-serve'), 'no script in the published page');
    });

    // The banner lies along the edge away from the menu's corner: the toggle stays in sight and takes
    // clicks, in each corner.
    test("the banner leaves the menu's toggle in reach", async () => {
        mkdirSync(outputFolder, { recursive: true });
        const folder = mkdtempSync(join(outputFolder, `serve-banner-${engine.name}-`));
        const menu = join(folder, 'menu.json');
        const corner = (position) => ({ ...description(`Corner ${position}`), position });
        writeFileSync(menu, JSON.stringify(corner(0)));
        const { server, address, errors } = await startServe(menu, folder);
        const page = await engine.newPage({ width: 800, height: 600 });
        try {
            await page.goto(address);
            for (const position of [0, 1, 2, 3]) {
                writeFileSync(menu, JSON.stringify(corner(position)));
                await page.waitFor(
                    (text) =>
                        document.readyState === 'complete' &&
                        document.querySelector('nav > a')?.textContent === text &&
                        !document.getElementById('corvane-serve-banner'),
                    `Corner ${position}`,
                );
                writeFileSync(menu, '{"items": [');
                await page.waitFor(() => document.readyState === 'complete' && document.getElementById('corvane-serve-banner'));
                const reach = await page.evaluate(() => {
                    const banner = document.getElementById('corvane-serve-banner').getBoundingClientRect();
                    const toggle = document.querySelector('nav > label').getBoundingClientRect();
                    const apart =
                        banner.bottom <= toggle.top || banner.top >= toggle.bottom ||
                        banner.right <= toggle.left || banner.left >= toggle.right;
                    const centre = document.elementFromPoint(toggle.left + toggle.width / 2, toggle.top + toggle.height / 2);
                    return { apart, hit: centre?.closest('nav > label') !== null };
                });
                assert.deepEqual(reach, { apart: true, hit: true }, `position ${position}`);
            }
        } finally {
            await page.close();
            const ended = exitOf(server);
            server.kill('SIGTERM');
            assert.equal(await ended, 0, errors());
        }
    });

    // A browser keeps a few connections to one server (Firefox and Chromium six) and every open page's
    // event stream held one: the seventh page never loaded. Firefox opens its pages as tabs of one
    // profile, where they share those connections; the engine layer drives one WebKit window at a time.
    test('twenty pages of one browser all load and all reload', { skip: engine.name === 'webkit' && 'one window at a time' }, async () => {
        mkdirSync(outputFolder, { recursive: true });
        const folder = mkdtempSync(join(outputFolder, `serve-tabs-${engine.name}-`));
        const menu = join(folder, 'menu.json');
        writeFileSync(menu, JSON.stringify(description('Before')));
        const { server, address, errors } = await startServe(menu, folder);
        const pages = [];
        try {
            for (let i = 0; i < 20; i++) {
                const page = await engine.newPage({ width: 400, height: 300, sameProfile: true });
                pages.push(page);
                await page.goto(address);
                assert.equal(await firstItem(page), 'Before', `page ${i + 1}`);
            }
            writeFileSync(`${menu}.new`, JSON.stringify(description('After')));
            renameSync(`${menu}.new`, menu);
            for (const [i, page] of pages.entries()) {
                await page.waitFor(
                    () => document.readyState === 'complete' && document.querySelector('nav > a')?.textContent === 'After',
                    null,
                    10000,
                );
                assert.equal(await firstItem(page), 'After', `page ${i + 1}`);
            }
        } finally {
            for (const page of pages) await page.close();
            const ended = exitOf(server);
            server.kill('SIGTERM');
            assert.equal(await ended, 0, errors());
        }
    });
});

// serve --site: a site of the user's own, with the menu added to its pages at every depth. Chromium alone
// gives each loaded resource's status.
eachEngine(
    (engine) => {
        test('every address of the menu in a served site leads somewhere, at every depth', async () => {
            mkdirSync(outputFolder, { recursive: true });
            const folder = mkdtempSync(join(outputFolder, `serve-site-${engine.name}-`));
            const site = join(folder, 'site');
            const page = (text) =>
                `<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n<title>${text}</title>\n</head>\n<body>\n<h1>${text}</h1>\n</body>\n</html>\n`;
            mkdirSync(join(site, 'a', 'b'), { recursive: true });
            writeFileSync(join(site, 'index.html'), page('Home'));
            writeFileSync(join(site, 'a', 'index.html'), page('One down'));
            writeFileSync(join(site, 'a', 'b', 'page.html'), page('Two down'));
            writeFileSync(join(folder, 'report.pdf'), '%PDF-1.4\n');
            const menu = join(folder, 'menu.json');
            writeFileSync(
                menu,
                JSON.stringify({
                    items: [
                        { text: 'Home', url: './index.html', icon: 'home' },
                        { text: 'Deep', url: './a/b/page.html', icon: 'folder' },
                        { text: 'Report', url: `file://${join(folder, 'report.pdf')}`, icon: 'file' },
                    ],
                }),
            );
            const { server, address, errors } = await startServe(menu, folder, ['--site', site]);
            const tab = await engine.newPage({ width: 800, height: 600 });
            try {
                for (const [path, title] of [['', 'Home'], ['a/', 'One down'], ['a/b/page.html', 'Two down']]) {
                    await tab.goto(address + path);
                    assert.equal(await tab.evaluate(() => document.querySelector('h1').textContent), title);
                    const statuses = await tab.evaluate(addressStatuses);
                    assert.ok(Object.keys(statuses).length >= 5, JSON.stringify(statuses));
                    for (const [url, status] of Object.entries(statuses)) assert.equal(status, 200, `${path}: ${url}`);
                    const icons = await tab.evaluate(() =>
                        [...document.fonts].some((font) => /FontAwesome/i.test(font.family) && font.status === 'loaded'),
                    );
                    assert.ok(icons, `${path}: the icon font loaded`);
                }
                // An edit of the page reloads it, with the menu.
                writeFileSync(join(site, 'a', 'b', 'page.html'), page('Edited'));
                await tab.waitFor(
                    () => document.readyState === 'complete' && document.querySelector('h1')?.textContent === 'Edited',
                );
                assert.equal(await tab.evaluate(() => document.querySelectorAll('nav > a').length), 3);
            } finally {
                await tab.close();
                const ended = exitOf(server);
                server.kill('SIGTERM');
                assert.equal(await ended, 0, errors());
            }
        });
    },
    selectedEngines().filter((name) => name === 'chromium'),
);
