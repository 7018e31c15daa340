// The menu among a page's own content: the page's links under the menu's box are reached wherever the
// menu shows nothing, and a right-to-left page keeps the menu in its corner.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { clickToggle, publish } from './browser.mjs';
import { eachEngine } from './engines.mjs';

const viewport = { width: 1280, height: 800 };
const corners = [
    { name: 'top-left', position: 0, left: true, top: true },
    { name: 'top-right', position: 1, left: false, top: true },
    { name: 'bottom-left', position: 2, left: true, top: false },
    { name: 'bottom-right', position: 3, left: false, top: false },
];
const kinds = [
    { name: 'default', description: {} },
    { name: 'accessible', description: { accessible: 1 } },
    { name: 'isolated', description: { isolated: 1 } },
];
const slack = 1;

// Waits until every transition and animation on the page has ended.
function settle(page) {
    return page.evaluate(() => Promise.all(document.getAnimations().map((a) => a.finished.catch(() => null))).then(() => true));
}

async function toggleMenu(page) {
    await clickToggle(page);
    // The slides start after their delays: wait for them to be running, then for their ends.
    await page.waitFor(() => document.getAnimations().length > 0);
    await settle(page);
}

// The menu's boxes, and the points of its closed box that show nothing of it.
function readMenu(page) {
    return page.evaluate(() => {
        const nav = document.querySelector('nav');
        const box = (element) => {
            const r = element.getBoundingClientRect();
            return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
        };
        // The column of items and the toggle, which stands fixed at its end.
        const toggle = nav.querySelector(':scope > label, :scope > button').getBoundingClientRect();
        const column = nav.getBoundingClientRect();
        const top = Math.min(column.top, toggle.top);
        const bottom = Math.max(column.bottom, toggle.bottom);
        return {
            nav: { ...box(nav), top, bottom, height: bottom - top },
            popover: nav.querySelector('[popover]') !== null,
            toggle: box(nav.querySelector(':scope > label, :scope > button')),
            items: [...nav.querySelectorAll('a')].map(box),
        };
    });
}

// Window coordinates of a point given by its distances from the corner's two sides.
function fromCorner(corner, across, down) {
    return { x: corner.left ? across : viewport.width - across, y: corner.top ? down : viewport.height - down };
}

// Page links laid under the menu at the points; returns their ids.
function placeLinks(page, points) {
    return page.evaluate((list) => {
        window.linkClicks = [];
        return list.map(({ x, y }, i) => {
            const link = document.createElement('a');
            link.id = `under-${i}`;
            link.href = `#under-${i}`;
            link.textContent = '·';
            link.style.cssText = `position: fixed; left: ${x - 5}px; top: ${y - 5}px; width: 10px; height: 10px; z-index: 0;`;
            link.addEventListener('click', (event) => {
                event.preventDefault();
                window.linkClicks.push(link.id);
            });
            document.body.append(link);
            return link.id;
        });
    }, points);
}

function hitAt(page, { x, y }) {
    return page.evaluate(
        ({ x, y }) => {
            const element = document.elementFromPoint(x, y);
            const item = element?.closest('nav a');
            if (item) {
                return `item ${[...item.closest('nav').querySelectorAll('a')].indexOf(item)}`;
            }
            if (element?.closest('nav > label, nav > button')) {
                return 'toggle';
            }
            return element?.closest('nav') ? 'menu' : element?.id || 'page';
        },
        { x, y },
    );
}

eachEngine((engine) => {
describe('the closed menu lets the page take the clicks beside its triangle', () => {
    for (const kind of kinds) {
        for (const corner of corners) {
            test(`${kind.name} ${corner.name}`, async () => {
                const page = await engine.openPage(publish(`clicks-${kind.name}-${corner.name}`, { ...kind.description, position: corner.position }), viewport);
                try {
                    const closed = await readMenu(page);
                    const side = closed.toggle.width;
                    // Inside the toggle's square but beyond its diagonal, then across the container's box (the
                    // popover's box is the toggle's square alone), wherever the triangle is not.
                    const beyond = ([across, down]) => across + down > side * 1.05;
                    const points = [
                        [side * 0.85, side * 0.85],
                        [side * 0.55, side * 0.55],
                        [closed.nav.width - 8, 8],
                        [closed.nav.width / 2, closed.nav.height / 2],
                        [8, closed.nav.height - 8],
                    ]
                        .filter(beyond)
                        .map(([across, down]) => fromCorner(corner, across, down));
                    const ids = await placeLinks(page, points);
                    for (const point of points) {
                        await page.clickAt(point.x, point.y);
                    }
                    assert.deepEqual(await page.evaluate(() => window.linkClicks), ids, 'every link under the closed box is clicked');
                    assert.equal(await hitAt(page, fromCorner(corner, side * 0.25, side * 0.25)), 'toggle', 'the triangle is the toggle');

                    await toggleMenu(page);
                    const open = await readMenu(page);
                    for (const [i, item] of open.items.entries()) {
                        const centre = { x: (item.left + item.right) / 2, y: (item.top + item.bottom) / 2 };
                        assert.equal(await hitAt(page, centre), `item ${i}`, `the open item ${i} takes the pointer`);
                    }
                    // The far corner of the open column lies beyond the staircase and the toggle (the popover's
                    // list has a layout of its own, which its own tests hold).
                    if (!open.popover) {
                        assert.equal(await hitAt(page, fromCorner(corner, open.nav.width - 4, open.nav.height - 4)), 'page');
                        assert.equal(await hitAt(page, fromCorner(corner, side * 0.25, open.nav.height - side * 0.75)), 'toggle');
                    }
                } finally {
                    await page.close();
                }
            });
        }
    }
});

describe('a right-to-left page keeps the menu in its corner', () => {
    const arabic = 'اتصل بنا';
    for (const kind of kinds) {
        for (const corner of corners) {
            test(`${kind.name} ${corner.name}`, async () => {
                const description = { ...kind.description, position: corner.position };
                const page = await engine.openPage(publish(`rtl-${kind.name}-${corner.name}`, description), viewport);
                try {
                    await page.evaluate((text) => {
                        document.querySelector('nav a .label').textContent = text;
                    }, arabic);
                    const setDirection = (dir) => page.evaluate((value) => document.documentElement.setAttribute('dir', value), dir);
                    const closedLeftToRight = await readMenu(page);
                    await setDirection('rtl');
                    const closed = await readMenu(page);
                    const t = closed.toggle;
                    assert.ok(Math.abs(corner.left ? t.left : viewport.width - t.right) <= slack, `toggle at the side: ${JSON.stringify(t)}`);
                    // Where a left-to-right page has it (which the menu's own tests hold to its corner).
                    assert.ok(Math.abs(t.top - closedLeftToRight.toggle.top) <= slack, `toggle at the edge: ${JSON.stringify(t)}`);
                    closed.items.forEach((item, i) => {
                        const outside = item.right <= slack || item.left >= viewport.width - slack || item.bottom <= slack || item.top >= viewport.height - slack;
                        assert.ok(outside, `item ${i} is out of the window while closed: ${JSON.stringify(item)}`);
                    });

                    await toggleMenu(page);
                    const open = await readMenu(page);
                    const text = await page.evaluate(() => {
                        const label = document.querySelector('nav a .label');
                        const node = label.firstChild;
                        const charBox = (i) => {
                            const range = document.createRange();
                            range.setStart(node, i);
                            range.setEnd(node, i + 1);
                            return range.getBoundingClientRect();
                        };
                        return { direction: getComputedStyle(label).direction, first: charBox(0).left, last: charBox(node.length - 1).left };
                    });
                    assert.equal(text.direction, 'rtl', 'the Arabic label runs right to left');
                    assert.ok(text.first > text.last, `its first letter stands rightmost: ${JSON.stringify(text)}`);
                    await setDirection('ltr');
                    const openLeftToRight = await readMenu(page);
                    open.items.forEach((item, i) => {
                        for (const edge of ['left', 'top', 'right', 'bottom']) {
                            const expected = openLeftToRight.items[i][edge];
                            assert.ok(Math.abs(item[edge] - expected) <= slack, `open item ${i} ${edge}: ${item[edge]} vs ${expected}`);
                        }
                    });
                } finally {
                    await page.close();
                }
            });
        }
    }
});
});
