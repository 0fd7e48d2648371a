/*
 * Builds the entry panels of five production reports on a common form template that is given the
 * report class to run. The constructors set captions, the code edit and the keyboard order; the
 * queries and the printing stay in the report classes. The three operator panels go through
 * PainelOperador(), and both it and the raw material panel end in OrdemProducao(), which needs the
 * code edit to exist already.
 */
#include "production_report_forms.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using reloficina::CodigoDaTabela;

// Qt links the tab order pair by pair, so the calls must follow the chain: code, start date, end
// date, print, exit.
void OrdemProducao(FormRelatorio &f, QWidget *primeiro)
{
    QWidget::setTabOrder(primeiro, f.txtDTInicio);
    QWidget::setTabOrder(f.txtDTInicio, f.txtDTFinal);
    QWidget::setTabOrder(f.txtDTFinal, f.cmdImprimir);
    QWidget::setTabOrder(f.cmdImprimir, f.cmdSair);
    primeiro->setFocus();
}

// the operator edit of a plant report, then the period; Enter in the end
// date runs
void PainelOperador(FormRelatorio &f, const char *edit, const char *painel, const char *rotulo,
                    const char *parametro, const char *pesquisa, const QString &sqlNome, Connection *conexao)
{
    f.setRotulosData(QStringLiteral("Data Inicial"), QStringLiteral("Data Final"));
    f.setEnterImprime(true);
    // parametro must be the name the report class was constructed with, or the report won't find
    // the code. These literals are read as Latin-1, so an accent typed in UTF-8 would turn into
    // two characters.
    QLineEdit *e = f.adicionarCodigo(CodigoDaTabela(QString::fromLatin1(edit), QString::fromLatin1(painel),
                                                    QString::fromLatin1(rotulo), QString::fromLatin1(parametro),
                                                    QString::fromLatin1(pesquisa), sqlNome, conexao));
    OrdemProducao(f, e);
}

} // namespace

TRELProducao::TRELProducao(Connection *conexao, QWidget *parent)
    : FormRelatorioVendas(QStringLiteral("RELATÓRIO - PRODUCAO"), conexao, parent)
{
    setObjectName(QStringLiteral("TRELProducao"));
    setRotulosData(QStringLiteral("PERIODO"), QStringLiteral("ATÉ"));
    // With both buttons hidden below, Enter is what remains to start the report from this panel.
    setEnterImprime(true);
    cmdImprimir->hide();
    cmdSair->hide();
    txtDTInicio->setFocus();
}

TRELEstoque_MP::TRELEstoque_MP(Connection *conexao, QWidget *parent)
    : FormRelatorioVendas(QStringLiteral("ESTOQUE - Matéria Prima"), conexao, parent)
{
    setObjectName(QStringLiteral("TRELEstoque_MP"));
    setCaption(QStringLiteral("Estoque de Matéria Prima"));
    CodigoRelatorio grupo = CodigoDaTabela(QStringLiteral("txtGrupo"), QStringLiteral("pnl_grupo"), QStringLiteral("Grupo"),
                                           QStringLiteral("GRUPO"), QStringLiteral("TPESQUISA_GRUPO"),
                                           reloficina::SqlNomeGrupoProduto(), conexao);
    // The description is a local copy, so this text has to be set before adicionarCodigo()
    // receives it.
    grupo.painelNaoLocalizado = QStringLiteral("SEM CADASTRO");
    OrdemProducao(*this, adicionarCodigo(grupo));
}

TRELPRODUCAO_REBOBINADOR::TRELPRODUCAO_REBOBINADOR(Connection *conexao, QWidget *parent)
    : FormRelatorioVendas(QStringLiteral("Relatório Rebobinagem"), conexao, parent)
{
    setObjectName(QStringLiteral("TRELPRODUCAO_REBOBINADOR"));
    PainelOperador(*this, "txtRebobinador", "pnl_rebobinador", "Rebobinador", "REBOBINADOR", "TPESQUISA_REBOBINADOR",
                   reloficina::SqlNomeRebobinador(), conexao);
}

TRELPRODUCAO_IMPRESSOR::TRELPRODUCAO_IMPRESSOR(Connection *conexao, QWidget *parent)
    : FormRelatorioVendas(QStringLiteral("Relatório Impressor"), conexao, parent)
{
    setObjectName(QStringLiteral("TRELPRODUCAO_IMPRESSOR"));
    PainelOperador(*this, "txtImpressor", "pnl_impressor", "Impressor", "IMPRESSOR", "TPESQUISA_IMPRESSOR",
                   reloficina::SqlNomeImpressor(), conexao);
}

// The waste report is chosen by printer operator, hence the same edit, search and IMPRESSOR
// parameter as the panel above.
TRELPRODUCAO_DESCARTE::TRELPRODUCAO_DESCARTE(Connection *conexao, QWidget *parent)
    : FormRelatorioVendas(QStringLiteral("Relatório Descarte"), conexao, parent)
{
    setObjectName(QStringLiteral("TRELPRODUCAO_DESCARTE"));
    PainelOperador(*this, "txtImpressor", "pnl_impressor", "Impressor", "IMPRESSOR", "TPESQUISA_IMPRESSOR",
                   reloficina::SqlNomeImpressor(), conexao);
}
