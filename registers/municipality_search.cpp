/*
 * Searches the municipalities of one state by the beginning of their name. The state lives in uf_,
 * which the query's parameter function reads each time it is asked, so uf_ has to be set before a
 * search runs; listar and FormShow keep that order. Opening the form and pressing Enter take the
 * state from the city being edited, while F5 and the combo take it from the combo.
 */
#include "municipality_search.h"

#include "city_rules.h"

#include "core/kernel/main_data_module.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

DefinicaoPesquisa TPESQUISA_MUNICIPIO::definicao(TPESQUISA_MUNICIPIO *self)
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_MUNICIPIO");
    d.titulo = QStringLiteral("PESQUISA MUNICIPIOS");
    d.sql = QStringLiteral("SELECT M.CODIGO, M.MUNICIPIO, M.ESTADO, E.ESTADO AS UF, E.NOME, M.RECEITA_FEDERAL, M.IBGE, "
                           "M.ESTADUAL FROM MUNICIPIO M JOIN ESTADO E ON E.CODIGO = M.ESTADO "
                           "WHERE E.ESTADO = :UF AND M.MUNICIPIO STARTING WITH :MUNICIPIO ORDER BY M.MUNICIPIO");
    d.campoChave = QStringLiteral("CODIGO");
    d.campoNome = QStringLiteral("MUNICIPIO");
    // Only the pointer is captured, because this runs while the base is still being constructed
    // and uf_ does not exist yet. The function must not be called before construction ends.
    d.parametros = [self] { return QVariantMap{{QStringLiteral("UF"), self->uf_}}; };
    d.avisoListaVazia = QStringLiteral("Nenhum registro Selecionado !!!");
    d.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 70},
                 {QStringLiteral("MUNICIPIO"), QStringLiteral("Municipio"), 260},
                 {QStringLiteral("RECEITA_FEDERAL"), QStringLiteral("Receita Federal"), 90},
                 {QStringLiteral("IBGE"), QStringLiteral("IBGE"), 70},
                 {QStringLiteral("ESTADUAL"), QStringLiteral("Estadual"), 70},
                 {QStringLiteral("ESTADO"), QStringLiteral("Estado"), 50},
                 {QStringLiteral("UF"), QStringLiteral("UF"), 30},
                 {QStringLiteral("NOME"), QStringLiteral("Nome"), 160}};
    d.largura = 820;
    return d;
}

TPESQUISA_MUNICIPIO::TPESQUISA_MUNICIPIO(QWidget *parent) : PesquisaBase(definicao(this), nullptr, parent)
{
    cbEstado = new QComboBox(Box);
    cbEstado->setObjectName(QStringLiteral("cbEstado"));
    cbEstado->addItems(ItensEstados());
    // No state is chosen at first, so ufDoCombo answers an empty text until one is.
    cbEstado->setCurrentIndex(-1);
    cbEstado->setFocusPolicy(Qt::ClickFocus);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Estado"), Box));
    linha->addWidget(cbEstado);
    linha->addStretch(1);
    if (auto *v = qobject_cast<QVBoxLayout *>(Box->layout()))
        v->insertLayout(0, linha);
    // The activated signal comes only from a choice by the user, so the preselection made in
    // FormShow does not start a second search.
    connect(cbEstado, &QComboBox::activated, this, [this] { listar(ufDoCombo(), QString()); });
}

QString TPESQUISA_MUNICIPIO::ufDaCidade()
{
    // the city being inserted is not among the rows yet
    ClientDataSet *c = VIVudorov ? &VIVudorov->CIDADE : nullptr;
    // An empty dataset still counts while a record is being inserted, so the very first city can
    // already supply its state.
    if (!c || !c->Active() || (c->IsEmpty() && c->State() != DataSetState::Insert))
        return {};
    return c->FieldByName(QStringLiteral("UF")).AsString().trimmed();
}

QString TPESQUISA_MUNICIPIO::ufDoCombo() const { return cbEstado->currentText().left(2); }

void TPESQUISA_MUNICIPIO::listar(const QString &uf, const QString &prefixo)
{
    uf_ = uf;
    Pesquisar(prefixo);
}

void TPESQUISA_MUNICIPIO::FormShow()
{
    uf_ = ufDaCidade();
    // The added space makes the whole abbreviation match: "SP" selects an item beginning "SP ".
    // With no known state the combo is left alone.
    for (int i = 0; i < cbEstado->count(); ++i)
        if (!uf_.isEmpty() && cbEstado->itemText(i).startsWith(uf_ + QLatin1Char(' ')))
            cbEstado->setCurrentIndex(i);
    PesquisaBase::FormShow();
}

bool TPESQUISA_MUNICIPIO::FormKeyDown(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (e->key() == Qt::Key_F5) {
        listar(ufDoCombo(), QString());
        return true;
    }
    // Uses the city's state even if the combo shows another one. Focus moves to the grid only when
    // rows were found; otherwise it stays in the text for another try.
    if (enter && focusWidget() == txtPesquisa) {
        listar(ufDaCidade(), txtPesquisa->text());
        if (!PESQUISA.IsEmpty())
            dbgPesquisa->setFocus();
        return true;
    }
    return PesquisaBase::FormKeyDown(e);
}
