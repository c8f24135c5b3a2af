"""Independent reader and writer of dBase III files for the register tests.

read TABLE       prints the records as JSON (dbfread with its defaults: the texts
                 in the code page the header's language driver names)
write-events DIR [ENCODING [MEMO_WIDTH [FIRST_POINTER]]]
                 writes DIR/Anni_Ev.DBF and DIR/Anni_Ev.DBT by hand with struct,
                 texts in Windows-1252 as an older installation wrote them (or
                 in ENCODING), no language driver; the memo field MEMO_WIDTH
                 wide, the first row's memo pointer FIRST_POINTER when given
"""
import datetime
import json
import os
import struct
import sys


def read(path):
    import dbfread
    table = dbfread.DBF(path, lowernames=False)
    rows = []
    for record in table:
        row = {}
        for key, value in record.items():
            if isinstance(value, (datetime.date,)):
                value = value.isoformat()
            row[key] = value
        rows.append(row)
    fields = [[f.name, f.type, f.length] for f in table.fields]
    print(json.dumps({"fields": fields, "rows": rows}, ensure_ascii=False))


def write_events(folder, encoding="cp1252", memo_width=10, first_pointer=None):
    fields = [("TITRE", b"C", 50), ("DATEC", b"D", 8), ("DATEH", b"C", 12), ("COMMENT", b"M", memo_width)]
    memo_text = ("Souvenir de la famille Lévy. " * 25).strip()  # more than one 512-byte block
    rows = [
        ("Mariage de Léa", "20240310", "30/06/5784", memo_text),
        ("Naissance du petit", "20230102", "09/04/5783", ""),
        ("Départ en Israël", "20220615", "16/10/5782", "Alya\r\nà Jérusalem"),
    ]
    # Memo file: block 0 is the header; each memo from its own block, ended by 0x1A 0x1A.
    blocks = bytearray(512)
    memo_blocks = []
    for row in rows:
        if not row[3]:
            memo_blocks.append(b"")
            continue
        at = len(blocks) // 512
        data = row[3].encode(encoding) + b"\x1a\x1a"
        data += b"\x00" * (-len(data) % 512)
        blocks += data
        memo_blocks.append(str(at).encode("ascii").rjust(memo_width))
    if first_pointer is not None:
        memo_blocks[0] = first_pointer.encode("ascii").rjust(memo_width)
    struct.pack_into("<I", blocks, 0, len(blocks) // 512)
    record_length = 1 + sum(f[2] for f in fields)
    header_length = 32 + 32 * len(fields) + 1
    header = struct.pack("<BBBBIHH20x", 0x83, 124, 1, 1, len(rows), header_length, record_length)
    for name, kind, length in fields:
        header += struct.pack("<11sc4xBB14x", name.encode("ascii"), kind, length, 0)
    header += b"\x0d"
    body = b""
    for row, memo in zip(rows, memo_blocks):
        body += b" "
        body += row[0].encode(encoding).ljust(50)
        body += row[1].encode("ascii").ljust(8)
        body += row[2].encode("ascii").ljust(12)
        body += memo.ljust(memo_width)
    # A deleted row, which a reader skips.
    body += b"*" + "Effacé".encode(encoding).ljust(50) + b"20000101" + b"01/01/5760  " + b" " * memo_width
    header = header[:4] + struct.pack("<I", len(rows) + 1) + header[8:]
    with open(os.path.join(folder, "Anni_Ev.DBF"), "wb") as f:
        f.write(header + body + b"\x1a")
    with open(os.path.join(folder, "Anni_Ev.DBT"), "wb") as f:
        f.write(bytes(blocks))


if __name__ == "__main__":
    if sys.argv[1] == "read":
        read(sys.argv[2])
    elif sys.argv[1] == "write-events":
        write_events(sys.argv[2], *(sys.argv[3:4] or ["cp1252"]),
                     *[int(a) for a in sys.argv[4:5]], *sys.argv[5:6])
