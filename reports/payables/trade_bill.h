// TrelDuplicata: the empty page of a trade bill on the graphic path: an A4
// portrait sheet whose boxes are drawn, with no data in them. Showing the
// form previews the page and closes it.
#pragma once
#pragma GCC visibility push(default)

#include "core/report/drawing_output.h"
#include "core/ui/form.h"

#include <QRectF>

#include <vector>

// the eighteen boxes of the bill, in millimetres from the sheet's corner
const std::vector<QRectF> &CaixasDuplicata();
DocumentoDesenhado DocumentoDuplicata();

class TrelDuplicata : public Form
{
    Q_OBJECT
public:
    explicit TrelDuplicata(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};
#pragma GCC visibility pop
