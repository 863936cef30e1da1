#!/usr/bin/env python3
"""Writes the seed inputs of fuzz/corpus/<target>/ from the examples and the cases that the
tests know. Run it again after changing a seed here; libFuzzer adds its own finds elsewhere."""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tools"))
from sections import grid  # noqa: E402  (the shared generator of regular sections)
CORPUS = ROOT / "fuzz" / "corpus"

EXAMPLE = (b"NODES\r\n1,0.0,0.0\r\n2,1.0,0.0\r\n3,1.0,-1.0\r\n4,0.0,-1.0\r\n5,2.0,-1.0\r\n"
           b"ELEMENTS\r\n1,1,2,3,4\r\n2,2,5,3,0\r\n")
SQUARE = b"NODES\n1,0,0\n2,10,0\n3,10,5\n4,0,5\nELEMENTS\n1,1,2,3,4\n"
ODD_NUMBERS = (b'NODES\r7,2.5,3.0\r2,1e3,"2.5"\r3,+.5,.\r\r4,1,5\r'
               b'ELEMENTS\r1,$1,0x2,3,-3\r2,2,5,3\r2,3.0,1,2,2\r')


def ring():
    """A 4 x 4 grid of quadrilaterals without the middle one: an outline with a hole."""
    section = grid(4, 4).split(b"ELEMENTS\r\n")
    elements = [e.split(b",", 1)[1] for e in section[1].split(b"\r\n") if e]
    del elements[4]
    lines = [b"%d,%s" % (i + 1, e) for i, e in enumerate(elements)]
    return section[0] + b"ELEMENTS\r\n" + b"\r\n".join(lines) + b"\r\n"


LAYERED = {
    "grid": b"2\n1.0\n" + grid(4, 3),
    "triangles": b"3\n0.5\n" + grid(3, 3, triangles=True),
    "ring": b"1\n2\n" + ring(),
    "negative-pitch": b"2\n-1\n" + EXAMPLE,
    "flat": b"1\n0\n" + SQUARE,
    "clockwise": b"1\n1\nNODES\n1,0,0\n2,0,5\n3,10,5\n4,10,0\nELEMENTS\n1,1,2,3,4\n",
    "repeated-corners": b"1\n1\nNODES\n1,0,0\n2,4,0\n3,2,3\nELEMENTS\n1,1,2,3,3\n2,1,2,3,0\n",
    "odd-numbers": b" 2\n1e3\n" + ODD_NUMBERS,
    "no-layers": b"0\n1\n" + EXAMPLE,
    "capacity-12-full": b"\0\x0b" + b"2\n1\n" + SQUARE,
}


def too_many_nodes():
    nodes = b"".join(b"%d,%d,0\n" % (n, n) for n in range(1, 2003))
    return b"NODES\n" + nodes + b"ELEMENTS\n1,1,2,3,4\n"


def examples():
    return {p.stem: p.read_bytes() for p in sorted((ROOT / "examples").glob("*.dtr"))}


SEEDS = {
    "PlaneDataFuzzer": {
        **examples(),
        "example": EXAMPLE,
        "example-lf": EXAMPLE.replace(b"\r\n", b"\n"),
        "odd-numbers": ODD_NUMBERS,
        "no-header": b"\xef\xbb\xbfNODES\n1,1,2,3,4\n",
        "nodes-only": b"NODES",
        "elements-last": b"NODES\n1,0,0\nELEMENTS",
        "too-many-nodes": too_many_nodes(),
        # A byte 0 and a byte c in front: a store of 1 + c % 64.
        "capacity-4-full": b"\0\x03" + SQUARE,
        "capacity-3-node-beyond": b"\0\x02" + SQUARE,
        "capacity-1-element-beyond": b"\0\x00NODES\n1,0,0\nELEMENTS\n1,1,1,1,0\n2,1,1,1,0\n",
    },
    "ConversionFuzzer": {
        "one-layer": b"1\n1.0\n" + SQUARE,
        "two-layers-wedge": b"2\n0.5\n" + EXAMPLE,
        "empty-texts": b"\n\n" + EXAMPLE,
        "no-layers": b"-3\n0\n" + EXAMPLE,
        "nodes-full": b"19\n1\n" + grid(10, 10),
        "rows-full": b"24\n0.25\n" + grid(11, 5, triangles=True),
        "embankment": b"3\n2.5\n" + examples()["embankment"],
        "odd-numbers": b" 2\n1e3\n" + ODD_NUMBERS,
        "capacity-8-nodes-full": b"\0\x07" + b"1\n1.0\n" + SQUARE,
        "capacity-7-nodes-beyond": b"\0\x06" + b"1\n1.0\n" + SQUARE,
        "capacity-64-wedges": b"\0\x3f" + b"6\n0.5\n" + grid(3, 3, triangles=True),
        "capacity-10-last-plot-corner":
            b"\0\x09" + b"1\n1\nNODES\n1,0,0\n2,1,0\n3,1,1\nELEMENTS\n1,1,2,7,0\n",
    },
    "PreviewFuzzer": {
        **examples(),
        "quadrilateral": SQUARE,
        "repeated-corner": b"NODES\n1,0,0\n2,4,0\n3,2,3\nELEMENTS\n1,1,2,3,3\n2,1,2,3,0\n",
        "beyond-start-values": b"NODES\n1,100000,0\n2,100010,5\nELEMENTS\n1,1,2,2,0\n",
        "two-files": EXAMPLE + b"\0" + b"NODES\n1,0,0\n2,3,1\nELEMENTS\n1,1,2,5,4\n",
        "all-slots-zero": b"NODES\n1,0,0\n2,1,1\nELEMENTS\n1,0,0,0,0\n",
        "capacity-2": b"\0\x01" + SQUARE,
    },
    "NumberTextFuzzer": {
        name: text.encode("latin-1")
        for name, text in {
            "exponent": "1e3", "bare-exponent": "1E", "sign-point": "+.5", "point": ".",
            "dollar": "$A", "hex": "0x1F", "negative": "-3", "decimal-real": "3.0",
            "largest": "2147483647", "smallest": "-2147483648", "pattern": "-$80000000",
            "near-overflow": "1.7976931348623158e308", "subnormal": "1e-320",
            "blank-first": " 2", "blank-last": "2 ", "tie": "99.95", "just-below": "1.005",
            "long-exponent": "1e0500", "many-digits": "0." + "9" * 40,
            # Halfway cases of the rounding to 64 bits and of the one from there to a double,
            # the edge of the short texts' route, digits beyond those that decide, the top of
            # the extended range.
            "extended-tie": "1.0000000000000001110765125711399292640635394491255283355712890625",
            "double-tie-by-extended":
                "1.000000000000000111035854989671722847788259969092905521392822265625",
            "fast-route-edge": "9999999999999999999e-27",
            "beyond-deciding-digits":
                "1.0000000000000001110765125711399292640635394491255283355712890625"
                + "0" * 5100 + "1",
            "extended-top": "1.18973149535723176502e4932",
        }.items()
    },
    "CapacityTextFuzzer": {
        name: text.encode("latin-1")
        for name, text in {
            "default": "2000", "one": "1", "largest": "9999999", "beyond": "10000000",
            "zero": "0", "leading-zeros": "0002000", "plus": "+5", "blank-first": " 5",
            "blank-last": "5 ", "negative": "-1", "exponent": "1e3", "empty": "",
            "heap-page-last": "8190", "mapped-page-first": "8191", "page-full": "262143",
            "page-and-one": "262144", "many-zeros": "0" * 40 + "7",
        }.items()
    },
    "LayerHeightsFuzzer": {
        name: text.encode("latin-1")
        for name, text in {
            "runs": "0.5*4,1*2,5", "one": "2.5", "empty": "", "empty-item": "1,,2",
            "trailing-comma": "1,", "both-signs": "1,-1", "zero": "0*3", "count-zero": "1*0",
            "no-number": "a*2", "hex-count": "0.5*$A", "star-only": "*",
            "count-overflow": "1*2147483647,1", "depth-overflow": "1e308*2",
            "start-overflow": "1e308,1e308", "negative": "-0.5*3,-1", "blanks": " 1 * 2",
        }.items()
    },
    "BoundaryGroupsFuzzer": LAYERED,
    "MeshExportFuzzer": LAYERED,
    "FieldFuzzer": {
        "commas": b"1,2.5,3.0", "commas-blanks": b"1, 2.5, 3.0", "blanks": b"1 2.5 3.0",
        "empty-field": b"1,,3.0", "leading-comma": b",2.5", "trailing-comma": b"1,2.5,",
        "trailing-comma-blank": b"1,2.5, ", "quoted": b'"2.5",3', "doubled": b'"a""b",c',
        "unclosed": b'1,"unclosed', "double-byte": b"\x95\x5c,\x83\x2c\t\x81",
        "tabs": b"\t1\t2\x013",
    },
}

for target, seeds in SEEDS.items():
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in seeds.items():
        (folder / name).write_bytes(data)
