// What a screen reader gets in Firefox and WebKit on Linux: the AT-SPI tree. A browser started for it
// gets a D-Bus session of its own (dbus-run-session), on which the accessibility bus starts when the
// browser first asks for it, and GNOME_ACCESSIBILITY=1, which makes Firefox and WebKitGTK expose their
// pages there whatever the desktop's settings say. Each session has a runtime folder of its own
// (XDG_RUNTIME_DIR): without one every accessibility bus of the machine's user listens on the same
// socket, ~/.cache/at-spi/bus, and runs side by side take each other's. Firefox exposes nothing when
// headless: it runs headed on a display of its own (display.mjs). atspi_tree.py reads the tree with
// Debian's pyatspi.
import { execFile, spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

const helper = join(dirname(fileURLToPath(import.meta.url)), 'atspi_tree.py');

// Debian's python3, which sees python3-pyatspi (a python3 of one's own may not).
export function findPython() {
    return process.env.CORVANE_PYTHON ?? '/usr/bin/python3';
}

// This process's environment with a runtime folder of its own and nothing of the desktop's session:
// neither its buses nor its display, whose root window can name an accessibility bus (AT_SPI_BUS) that
// libatspi would take before asking the session. A browser adds a display of its own.
function privateEnvironment(runtime) {
    const env = { ...process.env, XDG_RUNTIME_DIR: runtime };
    for (const name of ['DBUS_SESSION_BUS_ADDRESS', 'AT_SPI_BUS_ADDRESS', 'NO_AT_BRIDGE', 'DISPLAY', 'WAYLAND_DISPLAY']) {
        delete env[name];
    }
    return env;
}

// Starts a private D-Bus session; log is a stream or descriptor for its messages. Returns { env, stop }:
// env is the environment of a browser on it, and of atspi_tree.py. dbus-run-session ends the bus when
// its child ends, which waits for the end of our pipe.
export async function startBus(log) {
    const runtime = mkdtempSync(join(tmpdir(), 'corvane-atspi-'));
    const session = spawn('dbus-run-session', ['--', 'sh', '-c', 'echo "$DBUS_SESSION_BUS_ADDRESS"; exec cat >/dev/null'], {
        env: privateEnvironment(runtime),
        stdio: ['pipe', 'pipe', log],
    });
    const address = await new Promise((resolve, reject) => {
        let text = '';
        session.stdout.on('data', (chunk) => {
            text += chunk;
            if (text.includes('\n')) resolve(text.trim());
        });
        session.on('error', reject);
        session.on('exit', (code) => reject(new Error(`dbus-run-session ended with ${code}`)));
    });
    // However this process ends, its end of the pipe closes, and the session ends with it.
    process.on('exit', () => rmSync(runtime, { recursive: true, force: true }));
    const env = { ...privateEnvironment(runtime), DBUS_SESSION_BUS_ADDRESS: address, GNOME_ACCESSIBILITY: '1' };
    return {
        env,
        async stop() {
            if (session.exitCode === null) {
                const ended = new Promise((resolve) => session.on('exit', resolve));
                session.stdin.end();
                await ended;
            }
            rmSync(runtime, { recursive: true, force: true });
        },
    };
}

const run = promisify(execFile);

async function helperRun(env, args) {
    try {
        // The helper gives up by itself after its own patience; this only ends one that hangs.
        return (await run(findPython(), [helper, ...args], { env, timeout: 60000 })).stdout;
    } catch (error) {
        throw new Error(`atspi_tree.py ${args.join(' ')}: ${error.stderr?.trim() || error.message}`);
    }
}

// The outline of the document at url, one line an object (see atspi_tree.py); bus is the env that
// startBus returned.
export async function readTree(bus, url) {
    return (await helperRun(bus, [url])).split('\n').filter(Boolean);
}

// Does the first action of the first object of the role (and name) in the document at url.
export async function pressObject(bus, url, role, name) {
    await helperRun(bus, [url, role, ...(name === undefined ? [] : [name])]);
}

// A page's accessibility calls of the engine layer, read from the AT-SPI tree of the document that the
// page shows now (currentUrl() gives its address); bus is undefined for a page not opened for it.
export function atspiCalls(bus, currentUrl) {
    const busOf = () => {
        if (!bus) throw new Error('the AT-SPI tree is read only from pages opened with accessibility: true');
        return bus;
    };
    return {
        accessibilityOutline: async () => readTree(busOf(), await currentUrl()),
        accessibilityPress: async (role, name) => pressObject(busOf(), await currentUrl(), role, name),
    };
}
