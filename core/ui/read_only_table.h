// A table of rows the user reads and picks from: its objectName, its column
// headings, whole rows selected one at a time, no cell editing and no row
// numbers.
#pragma once
#pragma GCC visibility push(default)

#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>

inline QTableWidget *TabelaLeitura(QWidget *pai, const char *nome, const QStringList &colunas)
{
    auto *g = new QTableWidget(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setColumnCount(int(colunas.size()));
    g->setHorizontalHeaderLabels(colunas);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}
#pragma GCC visibility pop
