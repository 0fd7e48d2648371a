# Prints what the invoice-book tests check of a workbook, as JSON: the sheet
# names, every cell's value (formulas as their text), the header's font and
# fill and the number formats of the amount columns.
import json
import sys

import openpyxl

wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
a1 = ws["A1"]
out = {
    "sheets": wb.sheetnames,
    "rows": [[c.value for c in row] for row in ws.iter_rows(min_row=1, max_row=ws.max_row, max_col=15)],
    "a1": {
        "name": a1.font.name,
        "size": float(a1.font.sz),
        "bold": bool(a1.font.b),
        "italic": bool(a1.font.i),
        "color": a1.font.color.rgb if a1.font.color is not None else None,
        "fill": a1.fill.fgColor.rgb,
        "pattern": a1.fill.fill_type,
    },
    "o1fill": ws["O1"].fill.fgColor.rgb,
    "formats": [ws.cell(row=r, column=9).number_format for r in range(2, ws.max_row)],
    "lastK": {"fill": ws.cell(row=ws.max_row, column=11).fill.fgColor.rgb,
              "bold": bool(ws.cell(row=ws.max_row, column=11).font.b)},
    "widthA": ws.column_dimensions["C"].width,
}
print(json.dumps(out))
