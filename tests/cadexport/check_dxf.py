"""Reads DXF files with ezdxf and audits them; exits 0 only when every file loads and
its audit reports no error.

    check_dxf.py FILE...          read and audit each file
    check_dxf.py --mtext FILE     also print the plain text of each MTEXT of the model
                                  space, one per line, as UTF-8

Exit status 3 means ezdxf itself is missing."""
import sys

try:
    import ezdxf
except ImportError:
    print("python3-ezdxf is not installed (Debian package python3-ezdxf)")
    sys.exit(3)

def check_references(path):
    """Every handle a record names (owner, reactor, member, entry, dictionary) belongs
    to a record of the file, handles are unique, and the handle seed lies above them."""
    with open(path, "rb") as f:
        lines = f.read().split(b"\r\n")
    pairs = [(int(lines[i]), lines[i + 1].decode("cp932")) for i in range(0, len(lines) - 1, 2)]
    handles, refs, seed, errors = set(), [], None, []
    for k, (code, value) in enumerate(pairs):
        if code == 5 and value == "":   # DIMSTYLE: group 5 is the arrow block, no handle
            continue
        if code in (5, 105) and not (k > 0 and pairs[k - 1] == (9, "$HANDSEED")):
            if value in handles:
                errors.append(f"handle {value} used twice")
            handles.add(value)
        elif code == 5:
            seed = int(value, 16)
        elif code in (330, 340, 350, 360) and value != "0":
            refs.append(value)
    errors += [f"reference to missing handle {r}" for r in refs if r not in handles]
    if seed is None or any(int(h, 16) >= seed for h in handles):
        errors.append("handle seed not above every handle")
    return errors


args = sys.argv[1:]
show_mtext = bool(args) and args[0] == "--mtext"
if show_mtext:
    args = args[1:]

failed = False
for path in args:
    try:
        doc = ezdxf.readfile(path, errors="strict")
    except Exception as e:  # a file ezdxf cannot read at all
        print(f"{path}: not readable: {type(e).__name__}: {e}")
        failed = True
        continue
    for error in check_references(path):
        print(f"{path}: {error}")
        failed = True
    auditor = doc.audit()
    for error in auditor.errors:
        print(f"{path}: audit error {error.code}: {error.message}")
    for fix in auditor.fixes:
        print(f"{path}: audit fix {fix.code}: {fix.message}")
    if auditor.has_errors:
        failed = True
    if show_mtext:
        for mtext in doc.modelspace().query("MTEXT"):
            sys.stdout.buffer.write(mtext.plain_text().encode("utf-8") + b"\n")
sys.exit(1 if failed else 0)
