// Runs the browser tests with node's test runner, or reports a skip (exit 77) when this machine lacks
// the browser or the npm packages. On CI a missing piece is a failure: the set-up should have installed it.
import { spawnSync } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { findChromium } from './browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const missing = [];
if (!existsSync(join(here, 'node_modules', 'playwright-core'))) {
    missing.push('playwright-core (run ./dev setup)');
}
for (const name of ['axe-core', 'vnu-jar']) {
    if (!existsSync(join(here, 'node_modules', name))) {
        missing.push(`${name} (run ./dev setup)`);
    }
}
if (!findChromium()) {
    missing.push('chromium on PATH');
}
if (spawnSync('java', ['-version']).status !== 0) {
    missing.push('java on PATH (default-jre-headless)');
}
if (missing.length > 0) {
    console.error(`browser tests: missing ${missing.join(' and ')}`);
    process.exit(process.env.CI ? 1 : 77);
}

const files = readdirSync(here).filter((name) => name.endsWith('.test.mjs')).map((name) => join(here, name));
const run = spawnSync(process.execPath, ['--test', '--test-concurrency=1', ...files], { stdio: 'inherit' });
process.exit(run.status ?? 1);
