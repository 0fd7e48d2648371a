// The listing of a production batch: its items with the quantity made, on
// pages with the company, the page number and the date in their header.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDateTime>
#include <QString>

#include <vector>

class TextReport;

struct LinhaListagemLote {
    int produto = 0;
    QString descricao;
    Decimal quantidade;
};

// the page settings (`zoomProprio`: the preview at 159, else the component's)
void ConfigurarListagemLote(TextReport &r, bool zoomProprio);
// opens nothing: writes into an open report, header on every page
void EscreverListagemLote(TextReport &r, const QString &empresa, const QDateTime &agora,
                          const std::vector<LinhaListagemLote> &linhas);
#pragma GCC visibility pop
