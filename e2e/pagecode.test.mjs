// What the page code's settings do in every engine: the font weight, a font name that holds style
// sheet syntax, icon names the font does not know or that hold a quote, and a percent-escaped file link.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { outputFolder, publish } from './browser.mjs';
import { eachEngine } from './engines.mjs';

eachEngine((engine) => {
    async function withPage(url, check) {
        const page = await engine.newPage({ width: 800, height: 600 });
        try {
            await page.goto(url);
            return await check(page);
        } finally {
            await page.close();
        }
    }

    function labelWeights(page) {
        return page.evaluate(() => [...document.querySelectorAll('nav > a .label')].map((label) => getComputedStyle(label).fontWeight));
    }

    test('bold menus have bold labels, the others keep the light weight', async () => {
        for (const [fontStyle, weight] of [
            [0, '300'],
            [1, '300'],
            [2, '700'],
            [3, '700'],
        ]) {
            const weights = await withPage(publish(`weight-${fontStyle}`, { fontStyle }), labelWeights);
            assert.deepEqual(weights, Array(5).fill(weight), `fontStyle ${fontStyle}`);
        }
    });

    test("a font name holding ';}' stays inside the menu's own rule", async () => {
        const fontName = 'Evil;} body { background-color: red; } .x {';
        const result = await withPage(publish('font-name', { fontName }), (page) =>
            page.evaluate(() => ({
                body: getComputedStyle(document.body).backgroundColor,
                sample: getComputedStyle(document.querySelector('.sample')).maxWidth,
                family: getComputedStyle(document.querySelector('nav')).fontFamily,
                itemPadding: getComputedStyle(document.querySelector('nav > a')).paddingTop,
            })),
        );
        assert.equal(result.body, 'rgb(244, 244, 244)', "the page's body keeps its own background");
        assert.notEqual(result.sample, 'none', "the page's other rules still apply");
        assert.equal(result.family, `"${fontName}", sans-serif`, 'the whole name is the family');
        assert.notEqual(result.itemPadding, '0px', "the menu's later rules still apply");
    });

    test('a font the machine lacks falls back to a sans-serif face', async () => {
        const widths = await withPage(publish('missing-font', { fontName: 'No Such Font Anywhere' }), (page) =>
            page.evaluate(() => {
                const label = document.querySelector('nav > a .label');
                const width = (family) => {
                    const probe = document.createElement('span');
                    probe.textContent = label.textContent;
                    probe.style.font = getComputedStyle(label).font;
                    probe.style.fontFamily = family;
                    label.parentElement.append(probe);
                    const w = probe.getBoundingClientRect().width;
                    probe.remove();
                    return w;
                };
                return { label: label.getBoundingClientRect().width, sans: width('sans-serif'), serif: width('serif') };
            }),
        );
        assert.notEqual(widths.sans, widths.serif, 'the machine has two faces to tell apart');
        assert.ok(Math.abs(widths.label - widths.sans) < 0.5, `drawn in the sans-serif face: ${JSON.stringify(widths)}`);
    });

    test('a Material Icons menu with an unknown icon name keeps its other icon rules', async () => {
        const items = [
            { text: 'Unknown', icon: 'no such icon', color: '#C0C0C0' },
            { text: 'Home', icon: 'home', color: '#808080' },
            { text: 'Cart', icon: 'shopping cart', color: '#606060' },
        ];
        const icons = await withPage(publish('material-unknown', { iconFontName: 'Material Icons', items }), (page) =>
            page.evaluate(() =>
                [...document.querySelectorAll('nav > a i')].map((i) => ({
                    family: getComputedStyle(i).fontFamily,
                    content: getComputedStyle(i, '::before').content,
                })),
            ),
        );
        assert.equal(icons.length, 3);
        assert.ok(icons.every((icon) => /Material Icons/.test(icon.family)), JSON.stringify(icons));
        assert.equal(icons[0].content, '""', 'the unknown name shows nothing');
        assert.equal(icons[1].content, '"\ue88a"');
        assert.equal(icons[2].content, '"\ue8cc"');
    });

    test('a quote in an icon name stays inside the class attribute', async () => {
        const icon = 'x" onmouseover="window.ran = 1" data-y="';
        const result = await withPage(publish('icon-quote', { items: [{ text: 'Quote', icon }] }), (page) =>
            page.evaluate(() => {
                const i = document.querySelector('nav > a i');
                return { attributes: i.getAttributeNames(), className: i.className };
            }),
        );
        assert.deepEqual(result.attributes, ['class', 'aria-hidden']);
        assert.equal(result.className, `fa fa-${icon}`);
    });

    test('a percent-escaped file link reaches the copied file', async () => {
        // A folder of this run's own: the engines' runs side by side each write the file while another's
        // publish copies it.
        const source = join(outputFolder, 'sources', process.env.CORVANE_E2E_RUN ?? 'any');
        mkdirSync(source, { recursive: true });
        writeFileSync(join(source, 'Price list.pdf'), 'prices');
        const url = `file://${source}/Price%20list.pdf`;
        const href = await withPage(publish('escaped-link', { items: [{ text: 'Prices', url }] }), (page) =>
            page.evaluate(() => document.querySelector('nav > a').href),
        );
        const file = fileURLToPath(href);
        assert.ok(existsSync(file), `${href} names a file of the site`);
        assert.equal(readFileSync(file, 'utf8'), 'prices');
    });
});
