#include "chart_search.h"

#include "chart_codes.h"

#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyledItemDelegate>

namespace {

// bold for the rows of synthetic accounts
class NegritoSintetica : public QStyledItemDelegate
{
public:
    NegritoSintetica(ClientDataSet &ds, QObject *parent) : QStyledItemDelegate(parent), ds_(ds) {}

protected:
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        Field *f = ds_.Active() ? ds_.FindField(QStringLiteral("LANCTO")) : nullptr;
        if (f && i.row() < ds_.RecordCount() && !PlanoContas::Analitica(dbvalue::toString(ds_.cell(i.row(), f->index()))))
            o->font.setBold(true);
    }

private:
    ClientDataSet &ds_;
};

const QString consultaBase = QStringLiteral("FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND ATIVA = 'S' AND ");

} // namespace

DefinicaoPesquisa TPESQUISA_PLANO_CONTAS::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_PLANO_CONTAS");
    d.titulo = QStringLiteral("Plano de Contas");
    d.sql = QStringLiteral("SELECT * ") + consultaBase + QStringLiteral("DESCRICAO STARTING WITH :DESCRICAO ORDER BY DESCRICAO");
    d.campoChave = QStringLiteral("CODIGO");
    d.campoNome = QStringLiteral("DESCRICAO");
    d.parametros = [] { return QVariantMap{{QStringLiteral("EMPRESA"), EmpresaAtual}}; };
    d.avisoListaVazia = QStringLiteral("NENHUM REGISTRO SELECIONADO !!!");
    d.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("Acesso"), 70},
                 {QStringLiteral("CONTA"), QStringLiteral("Conta"), 140},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 380}};
    return d;
}

TPESQUISA_PLANO_CONTAS::TPESQUISA_PLANO_CONTAS(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent)
{
    setObjectName(QStringLiteral("TPESQUISA_PLANO_CONTAS"));
    dbgPesquisa->setItemDelegate(new NegritoSintetica(PESQUISA, dbgPesquisa));
    auto *f4 = new QLabel(QStringLiteral("[F4] - Código da Conta"), this);
    f4->setObjectName(QStringLiteral("lblF4"));
    auto *f5 = new QLabel(QStringLiteral("[F5] - Nome da Conta"), this);
    f5->setObjectName(QStringLiteral("lblF5"));
    SB->addPermanentWidget(f4);
    SB->addPermanentWidget(f5);
    // the double click of the base picks without the kind test: it goes
    // through the same pick as Enter
    disconnect(dbgPesquisa, &QAbstractItemView::doubleClicked, this, nullptr);
    connect(dbgPesquisa, &QAbstractItemView::doubleClicked, this, [this] { EscolherAnalitica(); });
}

void TPESQUISA_PLANO_CONTAS::Filtrar(Filtro filtro, const QString &texto)
{
    QString filtroSql;
    switch (filtro) {
    case Filtro::Analiticas:
        filtroSql = QStringLiteral("LANCTO = :TEXTO ORDER BY CONTA");
        break;
    case Filtro::PorConta:
        filtroSql = QStringLiteral("CONTA STARTING WITH :TEXTO ORDER BY CONTA");
        break;
    case Filtro::PorDescricao:
        filtroSql = QStringLiteral("DESCRICAO STARTING WITH :TEXTO ORDER BY DESCRICAO");
        break;
    }
    const QString valor = filtro == Filtro::Analiticas ? PlanoContas::LanctoAnalitica
                                                       : (texto.isNull() ? QStringLiteral("") : texto);
    PESQUISA.Close();
    SQL_PESQUISA.setSQL(QStringLiteral("SELECT * ") + consultaBase + filtroSql);
    SQL_PESQUISA.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    SQL_PESQUISA.setParam(QStringLiteral("TEXTO"), valor);
    PESQUISA.Open();
    PESQUISA.First();

    ::Query contagem(SQL_PESQUISA.connection());
    const QString where = filtroSql.left(filtroSql.indexOf(QLatin1String(" ORDER BY")));
    contagem.setSQL(QStringLiteral("SELECT COUNT(*) AS TOTAL ") + consultaBase + where);
    contagem.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    contagem.setParam(QStringLiteral("TEXTO"), valor);
    contagem.Open();
    const long long total = contagem.IsEmpty() ? 0 : dbvalue::toInt(contagem.value(QStringLiteral("TOTAL")));
    if (auto *l = SB->findChild<QLabel *>(QStringLiteral("SB_Panel0")))
        l->setText(QString::number(total) + QStringLiteral(" Registro(s) "));
}

void TPESQUISA_PLANO_CONTAS::FormShow()
{
    if (definicao().limpaRetornoAoAbrir)
        RetornoPesquisa.clear();
    Filtrar(Filtro::Analiticas, QString());
    txtPesquisa->setFocus();
}

void TPESQUISA_PLANO_CONTAS::EscolherAnalitica()
{
    if (PESQUISA.Active() && !PESQUISA.IsEmpty() &&
        !PlanoContas::Analitica(PESQUISA.FieldByName(QStringLiteral("LANCTO")).AsString())) {
        Dialogs::Information(AvisoContaSintetica);
        txtPesquisa->setFocus();
        return;
    }
    Escolher();
}

bool TPESQUISA_PLANO_CONTAS::FormKeyDown(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F4:
        Filtrar(Filtro::PorConta, textoPesquisa());
        return true;
    case Qt::Key_F5:
        Filtrar(Filtro::PorDescricao, textoPesquisa());
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EscolherAnalitica();
        return true;
    case Qt::Key_F10:
        if (dbgPesquisa->hasFocus()) {
            Escolher();
            return true;
        }
        break;
    default:
        break;
    }
    return PesquisaBase::FormKeyDown(e);
}
