// Snippets pasted into the pages of a site at three depths and served by a plain static server: a
// snippet made for each page with --page, and one made with --base / for all of them. Every address the
// menu holds or loads leads to a file of the site, the icons load, and the page's own item is the
// current one. Chromium alone, as the addresses are the same in every engine.
import assert from 'node:assert/strict';
import { createReadStream, mkdirSync, mkdtempSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { dirname, extname, join, resolve, sep } from 'node:path';
import { test } from 'node:test';
import { clickToggle, outputFolder, runHost } from './browser.mjs';
import { eachEngine, selectedEngines } from './engines.mjs';

const pages = ['index.html', 'blog/post-1.html', 'blog/2026/post-2.html'];
const types = {
    '.html': 'text/html; charset=utf-8',
    '.css': 'text/css',
    '.woff2': 'font/woff2',
    '.woff': 'font/woff',
    '.ttf': 'font/ttf',
    '.eot': 'application/vnd.ms-fontobject',
    '.svg': 'image/svg+xml',
    '.pdf': 'application/pdf',
};

// Serves root on 127.0.0.1 as a static server does, a folder's address answering with its index.html;
// every request is logged with its status.
function serveFolder(root) {
    const log = [];
    const server = createServer((request, response) => {
        const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
        const file = resolve(root, `.${path}`, path.endsWith('/') ? 'index.html' : '');
        let status = 404;
        try {
            if ((file === root || file.startsWith(root + sep)) && statSync(file).isFile()) status = 200;
        } catch {
            // no such file
        }
        log.push({ path, status });
        response.writeHead(status, { 'Content-Type': status === 200 ? (types[extname(file)] ?? 'application/octet-stream') : 'text/plain' });
        if (status !== 200 || request.method === 'HEAD') {
            response.end();
        } else {
            createReadStream(file).pipe(response);
        }
    });
    return new Promise((done) => {
        server.listen(0, '127.0.0.1', () =>
            done({
                address: `http://127.0.0.1:${server.address().port}/`,
                log,
                close: () =>
                    new Promise((closed) => {
                        server.close(closed);
                        server.closeAllConnections();
                    }),
            }),
        );
    });
}

// A page of the user's own holding the snippet's parts.
function writePage(site, path, head, body) {
    const file = join(site, path);
    mkdirSync(dirname(file), { recursive: true });
    writeFileSync(
        file,
        `<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n<title>${path}</title>\n${head}</head>\n<body>\n${body}<h1>${path}</h1>\n</body>\n</html>\n`,
    );
}

// Writes the snippet into the site's root with the options; returns its parts.
function snippet(site, description, options) {
    const run = runHost(description, [...options, '--force', 'snippet', site]);
    assert.equal(run.status, 0, run.stderr);
    return [readFileSync(join(site, 'head.html'), 'utf8'), readFileSync(join(site, 'body.html'), 'utf8')];
}

// The status of every address of the page that leads to its server, links asked for with HEAD.
async function linkStatuses() {
    const addresses = [...document.querySelectorAll('a[href], link[href]')]
        .map((element) => element.href)
        .filter((address) => address.startsWith(`${location.origin}/`));
    const statuses = {};
    for (const address of new Set(addresses)) statuses[address] = (await fetch(address, { method: 'HEAD' })).status;
    return statuses;
}

eachEngine(
    (engine) => {
        test('a snippet for each page of a site at three depths, and one for all of them', async () => {
            mkdirSync(outputFolder, { recursive: true });
            const folder = mkdtempSync(join(outputFolder, `deep-pages-${engine.name}-`));
            writeFileSync(join(folder, 'report.pdf'), '%PDF-1.4\n');
            const description = {
                accessible: 1,
                items: [
                    { text: 'Home', url: './index.html', icon: 'home' },
                    { text: 'Post', url: './blog/post-1.html', icon: 'file' },
                    { text: 'Deep', url: './blog/2026/post-2.html', icon: 'folder' },
                    { text: 'Report', url: `file://${join(folder, 'report.pdf')}`, icon: 'book' },
                    { text: 'Elsewhere', url: 'https://example.org/', icon: 'globe' },
                ],
            };
            const perPage = join(folder, 'per-page');
            for (const path of pages) writePage(perPage, path, ...snippet(perPage, description, ['--page', `./${path}`]));
            const forAll = join(folder, 'for-all');
            const parts = snippet(forAll, description, ['--base', '/']);
            for (const path of pages) writePage(forAll, path, ...parts);

            const tab = await engine.newPage({ width: 800, height: 600 });
            try {
                for (const [site, current] of [
                    [perPage, true],
                    [forAll, false],
                ]) {
                    const server = await serveFolder(site);
                    try {
                        for (const path of pages) {
                            const where = `${site === perPage ? 'per page' : 'for all'}, ${path}`;
                            await tab.goto(server.address + path);
                            const missing = () => server.log.filter((entry) => entry.status !== 200 && entry.path !== '/favicon.ico');
                            const statuses = await tab.evaluate(linkStatuses);
                            assert.equal(Object.keys(statuses).length, 5, `${where}: ${JSON.stringify(statuses)}`);
                            for (const [url, status] of Object.entries(statuses)) assert.equal(status, 200, `${where}: ${url}`);
                            assert.deepEqual(missing(), [], where);
                            // The icons are drawn once the list shows them.
                            await clickToggle(tab);
                            await tab.waitFor(() =>
                                [...document.fonts].some((font) => /FontAwesome/i.test(font.family) && font.status === 'loaded'),
                            );
                            assert.deepEqual(missing(), [], where);
                            const marked = await tab.evaluate(() =>
                                [...document.querySelectorAll('[aria-current="page"]')].map((link) => link.href),
                            );
                            assert.deepEqual(marked, current ? [server.address + path] : [], `${where}: the current page`);
                        }
                        assert.ok(server.log.some((entry) => /fontawesome-webfont\.woff2$/.test(entry.path)), 'the icon font was asked for');
                    } finally {
                        await server.close();
                    }
                }
            } finally {
                await tab.close();
            }
        });
    },
    selectedEngines().filter((name) => name === 'chromium'),
);
