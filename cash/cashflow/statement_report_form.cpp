/*
 * Collects the statement number and two periods, checks them and hands them to
 * ImprimirDemonstrativo as one request. The statement lookup serves both Enter in the number field
 * and the print button, so nothing prints for a number the current company doesn't have. The
 * report object belongs to the form: the print routine opens and fills it, and the form closes it
 * after showing the warnings.
 */
#include "statement_report_form.h"

#include "statement_report.h"

#include "core/access/form_launcher.h"
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The mask fixes the dd/MM/yyyy shape that lerData parses, so the two must change together. It
// doesn't check the date itself: 31/02/2024 can be typed.
QLineEdit *campoData(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setMaximumWidth(100);
    return e;
}

// An empty or half-filled field and an impossible date such as 31/02/2024 all give an invalid
// QDate, which Imprimir tests for.
QDate lerData(const QLineEdit *e)
{
    return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TRElDRE_CAIXA::TRElDRE_CAIXA(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TRElDRE_CAIXA"));
    setCaption(QStringLiteral("RELATÓRIO"));
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    auto *linhaDre = new QHBoxLayout;
    txtDRE = new QLineEdit(this);
    txtDRE->setObjectName(QStringLiteral("txtDRE"));
    txtDRE->setMaximumWidth(80);
    txtDRE->setToolTip(QStringLiteral("Pressione [F1]"));
    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    linhaDre->addWidget(txtDRE);
    linhaDre->addWidget(lblTitulo, 1);
    campos->addRow(QStringLiteral("Demonstravio"), linhaDre);
    mskDataInicial = campoData(this, "mskDataInicial");
    mskDataFinal = campoData(this, "mskDataFinal");
    campos->addRow(QStringLiteral("Data Inicial"), mskDataInicial);
    campos->addRow(QStringLiteral("Data Final"), mskDataFinal);
    raiz->addLayout(campos);
    auto *grupo = new QGroupBox(QStringLiteral("Informe o periodo para demonstrativo financeiro"), this);
    grupo->setObjectName(QStringLiteral("gbFinanceiro"));
    auto *fin = new QFormLayout(grupo);
    mskFinanceiroInicial = campoData(grupo, "mskFinanceiroInicial");
    mskFinanceiroFinal = campoData(grupo, "mskFinanceiroFinal");
    fin->addRow(QStringLiteral("Data Inicial"), mskFinanceiroInicial);
    fin->addRow(QStringLiteral("Data Final"), mskFinanceiroFinal);
    raiz->addWidget(grupo);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    auto *imprimir = BotaoForm(this, "cmdImprimir", QStringLiteral("&Imprimir"));
    auto *sair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    botoes->addWidget(imprimir);
    botoes->addWidget(sair);
    raiz->addLayout(botoes);
    connect(imprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(sair, &QPushButton::clicked, this, [this] { Close(); });
}

// Only the period of accounts and sales gets a default. The financial dates are left as they are,
// and Imprimir refuses to go on until they are filled in.
void TRElDRE_CAIXA::FormShow()
{
    mskDataInicial->setText(DataInicial);
    mskDataFinal->setText(DataFinal);
    txtDRE->setFocus();
}

// An empty or non-numeric entry is refused before the database is asked. The search is limited to
// the current company, so another company's number counts as not found. On failure the focus
// returns to the field, and a number that isn't found also clears the title shown beside it.
bool TRElDRE_CAIXA::ProcurarDemonstrativo()
{
    bool ok = false;
    const long long dre = txtDRE->text().trimmed().toLongLong(&ok);
    if (!ok) {
        Dialogs::Error(QStringLiteral("Informe o DRE corretamente !!!"));
        txtDRE->setFocus();
        return false;
    }
    Query q(&VIVudorov->CONEXAO);
    q.setSQL(QStringLiteral("SELECT TITULO FROM DRE_CAIXA WHERE EMPRESA = :EMPRESA AND DRE = :DRE"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.setParam(QStringLiteral("DRE"), dre);
    q.Open();
    if (q.rows().empty()) {
        lblTitulo->clear();
        Dialogs::Error(QStringLiteral("Registro não localizado !!!"));
        txtDRE->setFocus();
        return false;
    }
    lblTitulo->setText(dbvalue::toString(q.value(QStringLiteral("TITULO"))));
    return true;
}

void TRElDRE_CAIXA::Imprimir()
{
    // Looks the number up again, since it may have been changed without pressing Enter. It also
    // guarantees that the unchecked conversion below works on a valid number.
    if (!ProcurarDemonstrativo())
        return;
    PedidoDemonstrativo p;
    p.empresa = EmpresaAtual;
    p.dre = txtDRE->text().trimmed().toLongLong();
    p.inicio = lerData(mskDataInicial);
    p.fim = lerData(mskDataFinal);
    p.inicioFinanceiro = lerData(mskFinanceiroInicial);
    p.fimFinanceiro = lerData(mskFinanceiroFinal);
    // Pairs each period with the field that gets the focus when it is refused, which is the start
    // date even if the end date is at fault. A single day, with both dates equal, is accepted.
    struct {
        QDate de, ate;
        QLineEdit *campo;
    } periodos[] = {{p.inicio, p.fim, mskDataInicial}, {p.inicioFinanceiro, p.fimFinanceiro, mskFinanceiroInicial}};
    for (const auto &per : periodos) {
        if (!per.de.isValid() || !per.ate.isValid() || per.de > per.ate) {
            Dialogs::Warning(QStringLiteral("Informe um período válido (data inicial e final) !"));
            per.campo->setFocus();
            return;
        }
    }
    p.fantasia = EmpresaFantasia;
    p.endereco = EmpresaEndereco;
    QStringList avisos;
    try {
        ImprimirDemonstrativo(VIVudorov->CONEXAO, relatorio_, p, &avisos);
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return;
    }
    // A formula that failed doesn't hold the print back: its reasons are shown together, one per
    // line, and the report is then closed as usual.
    if (!avisos.isEmpty())
        Dialogs::Warning(avisos.join(QLatin1Char('\n')));
    relatorio_.Fechar();
}

bool TRElDRE_CAIXA::FormKeyDown(QKeyEvent *e)
{
    // F1 and Enter have a special meaning only in the statement field; elsewhere they go to the
    // base form. Returning true keeps the base form from handling the key a second time.
    if (focusWidget() == txtDRE) {
        if (e->key() == Qt::Key_F1) {
            const QString codigo = AbrirPesquisa(QStringLiteral("TPESQUISA_DRE_CAIXA"));
            activateWindow();
            // Leaving the search without a choice keeps the number already typed. A chosen number
            // isn't looked up here; that happens on Enter or when printing.
            if (!codigo.isEmpty())
                txtDRE->setText(codigo);
            return true;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // Moves on only when the statement exists, otherwise the focus stays where the number
            // can be corrected.
            if (ProcurarDemonstrativo())
                SelectNext();
            return true;
        }
    }
    return Form::FormKeyDown(e);
}

[[gnu::cold]] void RegistrarRelatorioDemonstrativo()
{
    FormRegistry::registrar(QStringLiteral("TRElDRE_CAIXA"), [] { return new TRElDRE_CAIXA; });
}
