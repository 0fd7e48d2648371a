// The printing plant's label programs in the label printer's EPL2
// language, one command per line (the file writer ends each with CR LF):
// the box label (customer, document numbers, up to six products, the
// manufacturing date and checker) and the leftover labels (one per reel of
// an order with leftover paper). Every text goes between double quotes with
// its quotes and backslashes escaped. Pure: no database, no widgets.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

struct ProdutoEtiquetaCaixa {
    QString codigo, quantidade, descricao; // as typed; an empty code is no row
};

struct EtiquetaCaixa {
    int cliente = 0;
    QString razao, fantasia, cidade, uf;
    QString pdSistema, opSistema, osSistema, nf, cupom, servico;
    std::vector<ProdutoEtiquetaCaixa> produtos; // six rows at most are printed
    QString fabricacao, conferente;
};

// the box label printed `copias` times
QStringList LinhasEtiquetaCaixa(const EtiquetaCaixa &e, int copias);

struct SobraBobina {
    int produto = 0;
    QString lote, descricao;
    Decimal largura, sobra;
};

// one label per reel with leftover paper (SOBRA above 0) of order `numero`
// saved on `data`, each printed `copias` times; no line for no leftover.
// Numbers are written in the Brazilian form (comma decimals).
QStringList LinhasEtiquetaSobra(int numero, const QDate &data, const std::vector<SobraBobina> &bobinas, int copias);
#pragma GCC visibility pop
