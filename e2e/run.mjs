// Runs the browser tests with node's test runner: `node run.mjs ENGINE` runs every *.test.mjs file in
// one engine (chromium, firefox or webkit), `node run.mjs pictures` the cross-engine comparisons of
// *.cross.mjs, and `node run.mjs` all of it, one run after another. A run whose engine CORVANE_ENGINES
// leaves out is skipped (exit 77), and so is one on a machine that lacks its browser or npm packages;
// on CI a missing piece is a failure: the set-up should have installed it.
import { spawnSync } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { findPython } from './engines/atspi.mjs';
import { findChromium } from './engines/chromium.mjs';
import { findFirefox } from './engines/firefox.mjs';
import { findDriver, findMiniBrowser } from './engines/webkit.mjs';
import { selectedEngines } from './engines.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const skipped = 77;

const onPath = (program) => spawnSync('sh', ['-c', `command -v ${program}`]).status === 0;
const npmPackage = (name) => (existsSync(join(here, 'node_modules', name)) ? null : `${name} (run ./dev setup)`);
const program = (path, what) => (path && existsSync(path) ? null : what);

// What reading the AT-SPI tree needs: a private D-Bus session, the accessibility bus and pyatspi.
const atspi = () => [
    onPath('dbus-run-session') ? null : 'dbus-run-session (dbus-daemon)',
    existsSync('/usr/libexec/at-spi-bus-launcher') ? null : 'at-spi-bus-launcher (at-spi2-core)',
    spawnSync(findPython(), ['-c', 'import pyatspi']).status === 0 ? null : `pyatspi for ${findPython()} (python3-pyatspi)`,
];

// What each engine needs on this machine; Chromium also runs axe-core and the Nu Html Checker, Firefox
// and WebKit show their AT-SPI trees.
const needs = {
    chromium: () => [
        npmPackage('playwright-core'),
        npmPackage('axe-core'),
        npmPackage('vnu-jar'),
        findChromium() ? null : 'chromium on PATH',
        spawnSync('java', ['-version']).status === 0 ? null : 'java on PATH (default-jre-headless)',
    ],
    firefox: () => [npmPackage('puppeteer-core'), program(findFirefox(), 'firefox-esr'), onPath('Xvfb') ? null : 'Xvfb (xvfb)', ...atspi()],
    webkit: () => [
        npmPackage('selenium-webdriver'),
        npmPackage('pngjs'),
        program(findDriver(), 'WebKitWebDriver (webkit2gtk-driver)'),
        program(findMiniBrowser(), 'MiniBrowser of WebKitGTK 4.1 (libwebkit2gtk-4.1-0)'),
        onPath('Xvfb') ? null : 'Xvfb (xvfb)',
        onPath('xdotool') ? null : 'xdotool',
        ...atspi(),
    ],
};

// Runs one engine's tests, or the pictures; returns the exit status.
function run(name) {
    const selected = selectedEngines();
    const engines = name === 'pictures' ? ['chromium', ...selected.filter((engine) => engine !== 'chromium')] : [name];
    if (name === 'pictures' ? engines.length < 2 : !selected.includes(name)) {
        console.error(`browser tests (${name}): left out by CORVANE_ENGINES=${process.env.CORVANE_ENGINES}`);
        return skipped;
    }
    const missing = engines.flatMap((engine) => needs[engine]()).filter(Boolean);
    if (missing.length > 0) {
        console.error(`browser tests (${name}): missing ${missing.join(' and ')}`);
        return process.env.CI ? 1 : skipped;
    }
    const suffix = name === 'pictures' ? '.cross.mjs' : '.test.mjs';
    const files = readdirSync(here)
        .filter((file) => file.endsWith(suffix))
        .map((file) => join(here, file));
    if (files.length === 0) {
        console.error(`browser tests (${name}): no ${suffix} files`);
        return skipped;
    }
    const child = spawnSync(process.execPath, ['--test', '--test-concurrency=1', ...files], {
        stdio: 'inherit',
        env: { ...process.env, CORVANE_ENGINES: engines.join(','), CORVANE_E2E_RUN: name },
    });
    return child.status ?? 1;
}

const names = process.argv.length > 2 ? process.argv.slice(2) : ['chromium', 'firefox', 'webkit', 'pictures'];
const unknown = names.filter((name) => !(name in needs) && name !== 'pictures');
if (unknown.length > 0) {
    console.error(`usage: node run.mjs [chromium|firefox|webkit|pictures]... (not ${unknown.join(', ')})`);
    process.exit(2);
}
const statuses = names.map(run);
process.exit(statuses.find((status) => status !== 0 && status !== skipped) ?? (statuses.every((s) => s === skipped) ? skipped : 0));
