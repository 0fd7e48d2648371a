/*
 * Defines the state search by filling in the definition PesquisaBase works from, with the code as
 * the key and the name as the searched column.
 */
#include "state_search.h"

#include <QKeyEvent>

DefinicaoPesquisa TPESQUISA_ESTADO::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_ESTADO");
    d.titulo = QStringLiteral("PESQUISA ESTADO");
    // the name is only ever bound empty: every state
    d.sql = QStringLiteral("SELECT * FROM ESTADO WHERE NOME STARTING WITH :NOME ORDER BY NOME");
    d.campoChave = QStringLiteral("ESTADO");
    d.campoNome = QStringLiteral("NOME");
    d.colunas = {{QStringLiteral("ESTADO"), QStringLiteral("Estado"), 60},
                 {QStringLiteral("NOME"), QStringLiteral("Nome"), 380}};
    return d;
}

TPESQUISA_ESTADO::TPESQUISA_ESTADO(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

bool TPESQUISA_ESTADO::FormKeyDown(QKeyEvent *e)
{
    // F5 searches with an empty name, then Posicionar runs on the fresh list; other keys go to the
    // base class.
    if (e->key() == Qt::Key_F5) {
        Pesquisar(QString());
        Posicionar();
        return true;
    }
    return PesquisaBase::FormKeyDown(e);
}
