#!/usr/bin/env python3
"""The newsletter as the build typesets it, read as a reader's PDF viewer reads it (poppler's pdftotext):
no text box of a page overprints another, and each sentence stands in the text layer once, so that a
search or a copy finds it once. A table may repeat a short cell, so only texts of 16 characters or more
count as sentences.

    newsletter_layer.py NEWSLETTER.pdf
"""
import re
import subprocess
import sys

TOUCH = 0.5  # points: boxes that only touch do not overprint
SENTENCE = 16


def boxes(pdf):
    xml = subprocess.run(["pdftotext", "-bbox-layout", pdf, "-"], check=True, capture_output=True,
                         text=True).stdout
    block = re.compile(r'<block xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</block>', re.S)
    word = re.compile(r"<word[^>]*>([^<]*)</word>")
    for page, body in enumerate(xml.split("<page ")[1:], 1):
        for m in block.finditer(body):
            yield page, tuple(float(v) for v in m.groups()[:4]), "".join(word.findall(m.group(5)))


def main(pdf):
    found = list(boxes(pdf))
    faults = []
    if len(found) < 100:
        faults.append(f"only {len(found)} text boxes")
    seen = {}
    for i, (page, a, text) in enumerate(found):
        for other_page, b, other in found[i + 1:]:
            if other_page == page and min(a[2], b[2]) - max(a[0], b[0]) > TOUCH \
                    and min(a[3], b[3]) - max(a[1], b[1]) > TOUCH:
                faults.append(f'page {page}: "{text[:24]}" over "{other[:24]}"')
        if len(text) >= SENTENCE:
            seen[(page, text)] = seen.get((page, text), 0) + 1
    faults += [f'page {p}: "{t}" stands {n} times' for (p, t), n in seen.items() if n > 1]
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
