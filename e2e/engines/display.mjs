// An X display of its own for a browser that needs one: Xvfb picks a free number and writes it to a
// descriptor, so that runs side by side never share a display.
import { spawn } from 'node:child_process';

// Starts the display; log is a stream for Xvfb's messages. Returns { display, stop }.
export async function startDisplay(log) {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1200x24', '-nolisten', 'tcp'], {
        stdio: ['ignore', log, log, 'pipe'],
    });
    const number = await new Promise((resolve, reject) => {
        let text = '';
        xvfb.stdio[3].on('data', (chunk) => {
            text += chunk;
            if (text.includes('\n')) resolve(text.trim());
        });
        xvfb.on('exit', (code) => reject(new Error(`Xvfb ended with ${code}`)));
    });
    // However this process ends, the display ends with it, and the browser with its display.
    process.on('exit', () => xvfb.kill());
    return { display: `:${number}`, stop: () => xvfb.kill() };
}
