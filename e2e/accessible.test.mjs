// The accessible menu, a popover button and its list, in every engine: the keyboard, Escape and light
// dismiss, a menu that fits small windows and large text, clicks beside it reaching the page, reduced
// motion, forced colours, print and engines without popovers; what a screen reader gets from the
// accessibility tree, for the default menu too; in Chromium also axe-core in both states and valid
// markup with the option on and off.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { longItems, publish, runAxe, runHost, validateHtml } from './browser.mjs';
import { eachEngine, screenshotPath } from './engines.mjs';
import { fileURLToPath } from 'node:url';

const viewport = { width: 800, height: 600 };
const corners = [
    { name: 'top-left', position: 0 },
    { name: 'top-right', position: 1 },
    { name: 'bottom-left', position: 2 },
    { name: 'bottom-right', position: 3 },
];
// Dark items that white text and its light hover colour stand out from (4.5:1 and more).
const readable = {
    textHoverColor: '#F0F0F0',
    items: [
        { text: 'Email', icon: 'envelope', color: '#1A5276' },
        { text: 'Facebook', icon: 'facebook', color: '#6C3483' },
        { text: 'Instagram', icon: 'instagram', color: '#1E8449' },
        { text: 'Twitter', icon: 'twitter', color: '#943126' },
        { text: 'YouTube', icon: 'youtube', color: '#424949' },
    ],
};
const slack = 1;
const published = [];

function publishPage(name, description) {
    const url = publish(name, description);
    published.push(fileURLToPath(url));
    return url;
}

const isOpen = (page) => page.evaluate(() => document.querySelector('nav > ul').matches(':popover-open'));

// The focused element: its tag, its item number (0-based, -1 for none), its box and its focus ring.
function focused(page) {
    return page.evaluate(() => {
        const element = document.activeElement;
        const r = element.getBoundingClientRect();
        const style = getComputedStyle(element);
        return {
            tag: element.tagName.toLowerCase(),
            item: [...document.querySelectorAll('nav li > a')].indexOf(element),
            box: { left: r.left, top: r.top, right: r.right, bottom: r.bottom },
            window: { width: innerWidth, height: innerHeight },
            scroll: [window.scrollX, window.scrollY],
            ring: { style: style.outlineStyle, width: parseFloat(style.outlineWidth), offset: parseFloat(style.outlineOffset), colour: style.outlineColor, shadow: style.boxShadow },
        };
    });
}

function assertInside(box, what, size = viewport) {
    const inside = box.left >= -slack && box.top >= -slack && box.right <= size.width + slack && box.bottom <= size.height + slack;
    assert.ok(inside && box.right > box.left, `${what} lies inside the window: ${JSON.stringify(box)}`);
}

// Waits until no element of the menu is moving any more.
async function settle(page) {
    await page.waitFor(() => document.getAnimations().length === 0);
}

async function openWithKeyboard(page) {
    await page.press('Tab');
    await page.press('Enter');
    await page.waitFor(() => document.querySelector('nav > ul').matches(':popover-open'));
    await settle(page);
}

// WCAG relative luminance contrast of two CSS rgb() colours.
function contrast(first, second) {
    const luminance = (css) => {
        const [r, g, b] = css.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number);
        const channel = (c) => (c / 255 <= 0.04045 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
        return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
    };
    const [a, b] = [luminance(first), luminance(second)].sort((x, y) => y - x);
    return (a + 0.05) / (b + 0.05);
}

// A ring of two tones, drawn inside the element: one tone or the other stands 3:1 and more apart from any
// colour beside it, and neither the window's edge nor the next item can cover it.
function assertTwoToneRing(ring, what) {
    assert.equal(ring.style, 'solid', `${what} shows a focus ring`);
    assert.ok(ring.width >= 2, `${what}: the ring is at least 2px wide: ${ring.width}`);
    assert.ok(ring.offset <= -ring.width, `${what}: the ring lies inside it: ${JSON.stringify(ring)}`);
    assert.ok(contrast(ring.colour, ring.shadow) >= 9, `${what}: the two tones contrast: ${JSON.stringify(ring)}`);
}

eachEngine((engine) => {
    const chromium = engine.name === 'chromium';

    describe('Enter, Tab, Space, light dismiss and Escape (and axe-core finds nothing in Chromium)', () => {
        for (const corner of corners) {
            const inlineSvgIcons = corner.position % 2;
            const name = `${corner.name}${inlineSvgIcons ? ' inline icons' : ''}`;
            test(name, async () => {
                const description = { ...readable, accessible: 1, position: corner.position, inlineSvgIcons };
                const page = await engine.openPage(publishPage(`accessible-${name.replace(' ', '-')}`, description), viewport);
                try {
                    if (chromium) assert.deepEqual(await runAxe(page), [], 'closed');
                    await page.press('Tab');
                    const toggle = await focused(page);
                    assert.equal(toggle.tag, 'button', 'the first Tab focuses the toggle');
                    assertInside(toggle.box, 'the focused toggle');
                    assert.deepEqual(toggle.scroll, [0, 0], 'focusing the toggle scrolls nothing');
                    assertTwoToneRing(toggle.ring, 'the toggle');

                    await page.press('Enter');
                    assert.equal(await isOpen(page), true, 'Enter opens');
                    await settle(page);
                    if (chromium) assert.deepEqual(await runAxe(page), [], 'open');
                    for (let i = 0; i < readable.items.length; i++) {
                        await page.press('Tab');
                        const link = await focused(page);
                        assert.equal(link.item, i, `Tab ${i + 1} reaches the links in list order`);
                        assertInside(link.box, `link ${i}`);
                        assertTwoToneRing(link.ring, `link ${i}`);
                    }
                    for (let i = 0; i < readable.items.length; i++) await page.press('Shift+Tab');
                    assert.equal((await focused(page)).tag, 'button', 'Shift+Tab goes back to the toggle');
                    await page.press('Space');
                    await page.waitFor(() => !document.querySelector('nav > ul').matches(':popover-open'));

                    await page.press('Space');
                    assert.equal(await isOpen(page), true, 'Space opens');
                    await settle(page);
                    await page.mouseClick(viewport.width / 2, viewport.height / 2);
                    await page.waitFor(() => !document.querySelector('nav > ul').matches(':popover-open'));

                    await page.evaluate(() => document.querySelector('nav > button').focus());
                    await page.press('Enter');
                    await settle(page);
                    await page.press('Escape');
                    assert.equal(await isOpen(page), false, 'Escape closes');
                    assert.equal((await focused(page)).tag, 'button', 'and leaves the focus on the toggle');
                    await settle(page);
                    // Once Tab has left the page, Firefox's key events cannot bring the focus back: last.
                    await page.press('Tab');
                    assert.equal((await focused(page)).item, -1, 'the closed links are out of the tab order');
                } finally {
                    await page.close();
                }
            });
        }
    });

    // 640x400 at 200% zoom lays the page out as a window of 320x200.
    describe('the open menu fits the window', () => {
        const cases = [
            { name: 'eight long items at 375x667', width: 375, height: 667, fontSize: 12, inside: true, items: longItems },
            { name: '320x480 at 24 points', width: 320, height: 480, fontSize: 24, inside: true },
            { name: '640x400 at 200% zoom', width: 320, height: 200, fontSize: 12, inside: true },
            { name: '640x400 at 96 points', width: 640, height: 400, fontSize: 96, inside: false },
        ];
        for (const c of cases) {
            for (const corner of [corners[0], corners[3]]) {
                test(`${c.name}, ${corner.name}`, async () => {
                    const items = c.items ?? readable.items;
                    const description = { ...readable, items, accessible: 1, position: corner.position, fontSize: c.fontSize };
                    const size = { width: c.width, height: c.height };
                    const page = await engine.openPage(publishPage(`accessible-fit-${c.fontSize}-${c.height}-${c.width}-${corner.name}`, description), size);
                    try {
                        await openWithKeyboard(page);
                        const toggle = await page.evaluate(() => {
                            const r = document.querySelector('nav > button').getBoundingClientRect();
                            return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
                        });
                        assertInside(toggle, 'the open toggle', size);
                        const list = await page.evaluate(() => {
                            const ul = document.querySelector('nav > ul');
                            return { scrolls: ul.scrollHeight > ul.clientHeight + 1, overflow: getComputedStyle(ul).overflowY };
                        });
                        if (!c.inside) assert.ok(list.scrolls && list.overflow === 'auto', `the list scrolls: ${JSON.stringify(list)}`);
                        // Every item keeps its 2.4em and sits right below the one before; its text stays inside it.
                        const rows = await page.evaluate(() =>
                            [...document.querySelectorAll('nav li > a')].map((a) => {
                                const item = a.getBoundingClientRect();
                                const text = a.querySelector(':scope > span').getBoundingClientRect();
                                const inside = text.left >= item.left - 0.5 && text.right <= item.right + 0.5;
                                return { top: item.top, bottom: item.bottom, inside, fontSize: parseFloat(getComputedStyle(a).fontSize) };
                            }),
                        );
                        rows.forEach((row, i) => {
                            assert.ok(Math.abs(row.bottom - row.top - 2.4 * row.fontSize) <= slack, `item ${i} is 2.4em tall: ${JSON.stringify(row)}`);
                            if (i > 0) assert.ok(Math.abs(row.top - rows[i - 1].bottom) <= slack, `item ${i} sits right below item ${i - 1}`);
                            assert.ok(row.inside, `the text of item ${i} stays inside it`);
                        });
                        for (let i = 0; i < items.length; i++) {
                            await page.press('Tab');
                            const link = await focused(page);
                            assert.equal(link.item, i);
                            if (c.inside) {
                                assertInside(link.box, `link ${i}`, size);
                            }
                            // In reach of the pointer: the middle of what the window shows of it is the link.
                            const hit = await page.evaluate((index) => {
                                const link = document.querySelectorAll('nav li > a')[index];
                                const r = link.getBoundingClientRect();
                                const x = (Math.max(r.left, 0) + Math.min(r.right, innerWidth)) / 2;
                                const y = (Math.max(r.top, 0) + Math.min(r.bottom, innerHeight)) / 2;
                                return document.elementFromPoint(x, y)?.closest('a') === link;
                            }, i);
                            assert.ok(hit, `link ${i} can be clicked where it shows`);
                        }
                    } finally {
                        await page.close();
                    }
                });
            }
        }
    });

    test('beside the triangle and the items, clicks reach the page', async () => {
        for (const corner of corners) {
            const page = await engine.openPage(publishPage(`accessible-hit-${corner.name}`, { ...readable, accessible: 1, position: corner.position }), viewport);
            try {
                const result = await page.evaluate((position) => {
                    const right = position % 2 === 1;
                    const bottom = position >= 2;
                    const box = document.querySelector('nav > button').getBoundingClientRect();
                    // A link of the page's own under the toggle's whole square.
                    const under = document.createElement('a');
                    under.href = '#under';
                    under.textContent = 'under';
                    Object.assign(under.style, { position: 'fixed', left: `${box.left}px`, top: `${box.top}px`, width: `${box.width}px`, height: `${box.height}px` });
                    document.body.append(under);
                    // Fractions of the square, measured from the corner of the window.
                    const at = (fraction) => [
                        right ? box.right - fraction * box.width : box.left + fraction * box.width,
                        bottom ? box.bottom - fraction * box.height : box.top + fraction * box.height,
                    ];
                    const hit = (fraction) => document.elementFromPoint(...at(fraction));
                    return { triangle: hit(0.2)?.closest('button') !== null, beside: hit(0.8) === under };
                }, corner.position);
                assert.deepEqual(result, { triangle: true, beside: true }, corner.name);

                await page.evaluate(() => document.querySelector('nav > ul').showPopover());
                await settle(page);
                const open = await page.evaluate((position) => {
                    const right = position % 2 === 1;
                    const list = document.querySelector('nav > ul').getBoundingClientRect();
                    // The shortest item and the room beside it, inside the list's box.
                    const links = [...document.querySelectorAll('nav li > a')];
                    const link = links.reduce((a, b) => (a.getBoundingClientRect().width < b.getBoundingClientRect().width ? a : b));
                    const r = link.getBoundingClientRect();
                    const y = (r.top + r.bottom) / 2;
                    const besideX = right ? list.left + 2 : list.right - 2;
                    return {
                        item: document.elementFromPoint((r.left + r.right) / 2, y)?.closest('a') === link,
                        beside: document.elementFromPoint(besideX, y)?.closest('ul') === null,
                    };
                }, corner.position);
                assert.deepEqual(open, { item: true, beside: true }, `${corner.name}, open`);
            } finally {
                await page.close();
            }
        }
    });

    if (chromium) {
        test('with the default colours only color-contrast remains, on the items check reports', async () => {
            const description = { accessible: 1 };
            const page = await engine.openPage(publishPage('accessible-default-colours', description), viewport);
            try {
                await openWithKeyboard(page);
                const violations = await runAxe(page);
                assert.deepEqual(violations.map((v) => v.id), ['color-contrast']);
                const axeItems = violations[0].targets.map((target) => Number(target.match(/\.icon(\d+)/)[1])).sort();
                const check = runHost(description, ['check', '--format', 'json']);
                assert.equal(check.status, 1);
                const checkItems = check.stdout.trim().split('\n').map((line) => JSON.parse(line))
                    .filter((finding) => finding.rule === 'contrast').map((finding) => Number(finding.item));
                assert.deepEqual(axeItems, checkItems);
                assert.deepEqual(checkItems, [1, 2, 3]);
                // Its items link nowhere, which check names too; their colours pass.
                const readableCheck = runHost(readable, ['check']).stdout;
                assert.doesNotMatch(readableCheck, /contrast/, 'the readable colours pass check');
            } finally {
                await page.close();
            }
        });
    }

    describe('what a screen reader gets', () => {
        const texts = readable.items.map((item) => item.text);
        const quoted = JSON.stringify;
        // The menu's landmark and what lies below it, from the document's outline. List items' names are
        // left out: Firefox names each after its text, the others leave them unnamed.
        const menuOutline = (lines) => {
            const end = lines.findIndex((line, i) => i > 0 && !line.startsWith(' '));
            return lines.slice(0, end < 0 ? lines.length : end).map((line) => line.replace(/^( *list item) ".*"$/, '$1'));
        };
        // Waits until the menu's outline holds (the tree follows the page a moment later); fails with the
        // last outline read.
        async function waitForOutline(page, holds, what) {
            let outline;
            for (const end = Date.now() + 20000; Date.now() < end; await new Promise((done) => setTimeout(done, 50))) {
                outline = menuOutline(await page.accessibilityOutline());
                if (holds(outline)) return outline;
            }
            assert.fail(`${what}: the menu's outline is ${quoted(outline, null, 1)}`);
        }
        const assertOutline = (page, expected, what) =>
            waitForOutline(page, (outline) => quoted(outline) === quoted(expected), `${what}: expected ${quoted(expected, null, 1)}`);

        // The list and its links are in the tree only while the list is open.
        test('the accessible menu: a named landmark, a button that expands, the list of the links while open', async () => {
            const accessibleOutline = ({ nav = 'Site', toggle = 'Menu', open }) => [
                `landmark ${quoted(nav)}`,
                `  push button ${quoted(toggle)} [expandable${open ? ' expanded' : ''}]`,
                ...(open ? ['  list ""', ...texts.flatMap((text) => ['    list item', `      link ${quoted(text)}`])] : []),
            ];
            const items = readable.items.map((item, i) => (i === 2 ? { ...item, url: './index.html' } : item));
            const page = await engine.openPage(publishPage('accessible-tree', { ...readable, items, accessible: 1 }), { ...viewport, accessibility: true });
            try {
                await assertOutline(page, accessibleOutline({ open: false }), 'closed');
                await page.accessibilityPress('push button', 'Menu');
                await assertOutline(page, accessibleOutline({ open: true }), 'open');
                assert.equal(await isOpen(page), true, "the button's action opens the list");
                const current = await page.evaluate(() => [...document.querySelectorAll('nav li > a')].map((a) => a.getAttribute('aria-current')));
                assert.deepEqual(current, [null, null, 'page', null, null], 'publish writes the menu for ./index.html');
                const marker = await page.evaluate(() => getComputedStyle(document.querySelector('[aria-current] .label')).textDecorationLine);
                assert.equal(marker, 'underline', 'the current page is marked by more than a colour');
                await page.accessibilityPress('push button', 'Menu');
                await assertOutline(page, accessibleOutline({ open: false }), 'closed again');

                const names = { toggleLabel: 'Site "menu" & more', navLabel: 'Main <nav>' };
                await page.goto(publishPage('accessible-tree-named', { ...readable, ...names, accessible: 1 }));
                await assertOutline(page, accessibleOutline({ nav: names.navLabel, toggle: names.toggleLabel, open: false }), 'named');
            } finally {
                await page.close();
            }
        });

        // The default menu: a landmark without a name, a check box without a name (checked while the menu
        // is closed) and, only while it is open, the five links; the closed menu's links are hidden. The
        // icons are hidden from the tree, so that each link's name is its text alone, without the icon
        // font's private-use character. What the menu promises: the links read out by their texts, in
        // order, and the check box's action opens the menu.
        test('the default menu: the links read out by their texts, opened by the check box', async () => {
            const page = await engine.openPage(publishPage('default-tree', readable), { ...viewport, accessibility: true });
            try {
                const linkTexts = (outline) =>
                    outline
                        .map((line) => line.match(/^ *link (".*")$/))
                        .filter(Boolean)
                        .map(([, name]) => JSON.parse(name).trim());
                const menu = (checked) => (outline) =>
                    quoted(linkTexts(outline)) === quoted(checked ? [] : texts) &&
                    outline.includes(`  check box "" [checkable${checked ? ' checked' : ''}]`);
                await waitForOutline(page, menu(true), 'closed: a checked check box and no links');
                await page.accessibilityPress('check box');
                await page.waitFor(() => !document.querySelector('nav > input').checked);
                await waitForOutline(page, menu(false), 'open: an unchecked check box and the links by their texts');
            } finally {
                await page.close();
            }
        });
    });

    test('at the smallest font size every control is still a 24px target', async () => {
        const page = await engine.openPage(publishPage('accessible-6pt', { ...readable, accessible: 1, fontSize: 6, position: 1 }), viewport);
        try {
            await openWithKeyboard(page);
            if (chromium) assert.deepEqual(await runAxe(page), []);
            const sizes = await page.evaluate(() =>
                [...document.querySelectorAll('nav li > a, nav > button')].map((e) => [e.getBoundingClientRect().width, e.getBoundingClientRect().height]),
            );
            assert.ok(sizes.every(([w, h]) => w >= 24 && h >= 24), `every control is 24 by 24 px: ${JSON.stringify(sizes)}`);
        } finally {
            await page.close();
        }
    });

    test('the items slide in one after the other, and out before the list goes', async () => {
        const page = await engine.openPage(publishPage('accessible-slide', { ...readable, accessible: 1 }), viewport);
        try {
            await page.press('Tab');
            await page.press('Enter');
            const sliding = await page.evaluate(() => document.getAnimations().filter((a) => a.animationName?.endsWith('-slide-in')).map((a) => a.effect.getTiming().delay));
            assert.deepEqual(sliding, [100, 200, 300, 400, 500], 'each item with its own delay');
            await settle(page);
            // Read as the list closes, however long the engine takes to answer after the key.
            await page.evaluate(() => {
                const list = document.querySelector('nav > ul');
                list.addEventListener('toggle', () => (window.closing = [getComputedStyle(list).display, document.getAnimations().length > 0]), { once: true });
            });
            await page.press('Escape');
            await page.waitFor(() => window.closing !== undefined);
            if (chromium) {
                // The list stays shown while the last items are still on their way out.
                assert.deepEqual(await page.evaluate(() => window.closing), ['flex', true], 'still shown while sliding out');
            }
            await settle(page);
            assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector('nav > ul')).display), 'none');
        } finally {
            await page.close();
        }
    });

    test('reduced motion: nothing moves, the menu opens at once', async () => {
        const page = await engine.openPage(publishPage('accessible-reduced-motion', { ...readable, accessible: 1 }), { ...viewport, reducedMotion: 'reduce' });
        try {
            assert.ok(await page.evaluate(() => matchMedia('(prefers-reduced-motion: reduce)').matches), 'the engine asks for reduced motion');
            await page.press('Tab');
            await page.press('Enter');
            const timings = await page.evaluate(() =>
                [...document.querySelectorAll('nav, nav *')].flatMap((element) =>
                    [null, '::before', '::after'].map((pseudo) => {
                        const style = getComputedStyle(element, pseudo);
                        return `${style.transitionDuration} ${style.transitionDelay}`;
                    }),
                ),
            );
            assert.ok(timings.every((t) => /^(0s, )*0s (0s, )*0s$/.test(t)), `no duration or delay: ${[...new Set(timings)]}`);
            const boxes = await page.evaluate(() =>
                [...document.querySelectorAll('nav li > a')].map((a) => {
                    const r = a.getBoundingClientRect();
                    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
                }),
            );
            boxes.forEach((box, i) => assertInside(box, `item ${i} right after Enter`));
        } finally {
            await page.close();
        }
    });

    // Where the engine cannot emulate print media, the page's print rules are applied to the screen.
    test('print leaves the menu out', async () => {
        const page = await engine.openPage(publishPage('accessible-print', { ...readable, accessible: 1 }), { ...viewport, media: 'print' });
        try {
            assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector('nav')).display), 'none');
        } finally {
            await page.close();
        }
    });

    // An engine without popovers: the attribute means nothing, no rule that names :popover-open holds,
    // and the rules for such engines apply. The links slide in once the focus is in the menu.
    test('without popovers the links stay reachable', async () => {
        const page = await engine.openPage(publishPage('accessible-no-popover', { ...readable, accessible: 1 }), viewport);
        try {
            await page.evaluate(() => {
                document.querySelector('nav > ul').removeAttribute('popover');
                const style = document.querySelector('style');
                style.textContent = style.textContent.replace('@supports not selector(:popover-open)', '@supports selector(*)');
                const prune = (owner) => {
                    for (let i = owner.cssRules.length - 1; i >= 0; i--) {
                        const rule = owner.cssRules[i];
                        if (rule.selectorText?.includes(':popover-open')) owner.deleteRule(i);
                        else if (rule.cssRules) prune(rule);
                    }
                };
                prune(style.sheet);
            });
            await page.press('Tab');
            assert.equal((await focused(page)).tag, 'button');
            for (let i = 0; i < readable.items.length; i++) {
                await page.press('Tab');
                const link = await focused(page);
                assert.equal(link.item, i, `Tab ${i + 1} reaches link ${i}`);
                await settle(page);
                assertInside((await focused(page)).box, `link ${i}`);
            }
        } finally {
            await page.close();
        }
    });

    test('forced colours: the triangles, the bars and the cross, and focus rings that show', { skip: !engine.emulates.forcedColors && 'no forced colours mode' }, async () => {
        for (const corner of [corners[0], corners[3]]) {
            const page = await engine.openPage(publishPage(`accessible-forced-${corner.name}`, { accessible: 1, position: corner.position }), { ...viewport, forcedColors: 'active' });
            try {
                const read = () =>
                    page.evaluate(() => {
                        const sides = (element, pseudo) => {
                            const style = getComputedStyle(element, pseudo);
                            return ['Top', 'Right', 'Bottom', 'Left'].map((side) => style[`border${side}Color`]);
                        };
                        const button = document.querySelector('nav > button');
                        const icon = getComputedStyle(button, '::before');
                        const link = document.querySelector('nav li > a');
                        const box = (element) => {
                            const r = element.getBoundingClientRect();
                            return { x: Math.max(0, r.left - 4), y: Math.max(0, r.top - 4), width: r.width + 8, height: r.height + 8 };
                        };
                        return {
                            canvas: getComputedStyle(document.body).backgroundColor,
                            toggle: sides(button, '::after'),
                            // Left corners end their items in ::after, right corners in ::before.
                            itemAfter: sides(link, '::after'),
                            itemBefore: sides(link, '::before'),
                            icon: { mask: icon.maskImage, colour: icon.backgroundColor },
                            buttonBox: box(button),
                            linkBox: box(link),
                        };
                    });
                const state = await read();
                // Two sides of each square keep a colour, the other two stay transparent: a triangle.
                const triangle = (borders) => borders.filter((c) => c !== 'rgba(0, 0, 0, 0)').length === 2;
                assert.ok(triangle(state.toggle), `the toggle is a triangle: ${state.toggle}`);
                assert.ok(state.toggle.some((c) => c !== 'rgba(0, 0, 0, 0)' && contrast(c, state.canvas) >= 3), 'it stands out from the page');
                assert.match(state.icon.mask, /M100 85/, 'the closed toggle shows the three bars');
                assert.ok(contrast(state.icon.colour, state.toggle.find((c) => c !== 'rgba(0, 0, 0, 0)')) >= 3, 'on the triangle');

                const before = await page.screenshot({ clip: state.buttonBox });
                await page.press('Tab');
                assert.ok(!before.equals(await page.screenshot({ clip: state.buttonBox })), 'the focused toggle looks different');
                await page.press('Enter');
                await settle(page);
                const open = await read();
                assert.match(open.icon.mask, /M98 75/, 'the open toggle shows the cross');
                const itemEnd = corner.position === 0 ? open.itemAfter : open.itemBefore;
                assert.ok(triangle(itemEnd), `an item ends in a triangle: ${itemEnd}`);
                const unfocused = await page.screenshot({ clip: open.linkBox });
                await page.press('Tab');
                assert.ok(!unfocused.equals(await page.screenshot({ clip: open.linkBox })), 'the focused link looks different');
                await page.screenshot({ path: screenshotPath(engine.name, `forced-colours-${corner.name}.png`) });
            } finally {
                await page.close();
            }
        }
    });

    if (chromium) {
        // The guide's picture of the focus ring: the closed default menu after the first Tab, twice as sharp.
        test('picture of the focus ring', async () => {
            const page = await engine.openPage(publishPage('accessible-focus-ring', { accessible: 1 }), { ...viewport, deviceScaleFactor: 2 });
            try {
                await page.press('Tab');
                await page.screenshot({ path: screenshotPath(engine.name, 'focus-ring.png'), clip: { x: 0, y: 0, width: 124, height: 124 } });
            } finally {
                await page.close();
            }
        });

        test('the published pages are valid HTML, with the option on and off', () => {
            publishPage('plain', {});
            publishPage('plain-inline-icons', { inlineSvgIcons: 1, position: 3 });
            publishPage('accessible-named', { accessible: 1, toggleLabel: 'Site "menu" & more', navLabel: 'Main <nav>' });
            assert.deepEqual(validateHtml(published), []);
        });
    }
});
