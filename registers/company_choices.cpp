/*
 * Builds the choice lists and field declarations that the company forms share, and offers two
 * helpers that work on a live form and on the shared company dataset. The special kinds of field
 * start from CampoEmpresa and set only what differs, so a change there reaches them all. A name
 * panel takes two steps: PainelNome declares it empty, and MostrarNomeCalculado fills it once the
 * form has its controls.
 */
#include "company_choices.h"

#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/ui/db_controls.h"

#include <QFrame>
#include <QLayout>

namespace EscolhasEmpresa {

QStringList WebServices()
{
    // the names of the authorisers' table: a state stands for its own
    // authoriser, SVC-AN and SVC-RS are the contingency services (a company
    // still holding the older "SP3" or "SCAN" is served as "SP" and "SVC-AN")
    return {QString(),           QStringLiteral("AM"),    QStringLiteral("BA"),    QStringLiteral("CE"),
            QStringLiteral("GO"),   QStringLiteral("MG"),    QStringLiteral("MS"),    QStringLiteral("MT"),
            QStringLiteral("PE"),   QStringLiteral("PR"),    QStringLiteral("RS"),    QStringLiteral("SC"),
            QStringLiteral("SP"),   QStringLiteral("SVAN"),  QStringLiteral("SVRS"),  QStringLiteral("SVC-AN"),
            QStringLiteral("SVC-RS")};
}

QStringList Estados()
{
    // The blank first entry offers a way to have no state chosen.
    QStringList l{QString()};
    for (const char *uf : {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                           "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"})
        l << QString::fromLatin1(uf);
    return l;
}

QStringList Ambientes() { return {QStringLiteral("1 - Produção"), QStringLiteral("2 - Homologação")}; }

// 3.10 is no longer taken by the authorities; kept so that a company still
// holding it shows it
QStringList VersoesNFe() { return {QStringLiteral("4.00"), QStringLiteral("3.10")}; }

QStringList SimNao() { return {QStringLiteral("Sim"), QStringLiteral("Não")}; }
QStringList SimNaoLongo() { return {QStringLiteral("SIM"), QStringLiteral("NÃO")}; }

} // namespace EscolhasEmpresa

CampoCadastro CampoEmpresa(const char *controle, const char *coluna, const QString &rotulo, const QString &aba,
                           const QString &grupo, int largura)
{
    CampoCadastro c;
    c.controle = QString::fromLatin1(controle);
    c.campo = QString::fromLatin1(coluna);
    c.rotulo = rotulo;
    c.aba = aba;
    c.grupo = grupo;
    c.largura = largura;
    return c;
}

CampoCadastro EscolhaEmpresa(const char *controle, const char *coluna, const QString &rotulo, const QString &aba,
                             const QString &grupo, const QStringList &itens, int letras)
{
    CampoCadastro c = CampoEmpresa(controle, coluna, rotulo, aba, grupo, 0);
    c.itens = itens;
    // With 3, "SIM" and "NÃO" are kept whole; with 1, "1 - Produção" would keep "1". The default
    // of 100 is longer than the choices in these lists, so it cuts nothing.
    c.tamanhoValor = letras;
    return c;
}

CampoCadastro SegredoEmpresa(const char *controle, const char *coluna, const QString &rotulo, const QString &aba,
                             const QString &grupo, int tamanho)
{
    CampoCadastro c = CampoEmpresa(controle, coluna, rotulo, aba, grupo, 200);
    c.segredo = true;
    // Passwords and tokens are case-sensitive, so the typed text must not be raised to capitals.
    c.maiusculas = false;
    c.tamanhoMaximo = tamanho;
    c.nota = QStringLiteral("Em branco: mantém a gravada");
    // Derived from the control's name, so two secrets on one form get different note labels:
    // "txtNfceCsc" gives "lblNotatxtNfceCsc".
    c.nomeNota = QStringLiteral("lblNota") + c.controle;
    return c;
}

CampoCadastro PainelNome(const char *painel, const QString &aba, const QString &grupo)
{
    // The empty column name ties the panel to no field of the row.
    CampoCadastro c = CampoEmpresa(painel, "", QString(), aba, grupo);
    c.proprio = true;
    return c;
}

void MostrarNomeCalculado(CadastroBase &form, const QString &painel, const QString &campo)
{
    // Does nothing when the form has no such panel or the panel has no layout to take the text.
    QWidget *p = form.controle(painel);
    if (!p || !p->layout())
        return;
    // The panel is passed as parent and so deletes the text with itself.
    auto *t = new DBText(QStringLiteral("lbl") + campo, form.DATASOURCE, campo, p);
    t->setFrameShape(QFrame::StyledPanel);
    t->setMinimumWidth(320);
    p->layout()->addWidget(t);
}

void RecarregarEmpresaAtual()
{
    if (!VIVudorov)
        return;
    ClientDataSet &e = VIVudorov->EMPRESA;
    // Cancel drops the edit still open and CancelUpdates the posted changes not yet applied, in
    // that order, before the query is opened again. Whatever was unsaved in the shared row is
    // lost.
    if (e.State() == DataSetState::Edit || e.State() == DataSetState::Insert)
        e.Cancel();
    if (e.ChangeCount() > 0)
        e.CancelUpdates();
    AbrirConsulta(VIVudorov->SQL_EMPRESA, e, {EmpresaAtual});
}
