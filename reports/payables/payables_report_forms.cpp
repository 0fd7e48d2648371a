/*
 * Builds the report panels, one constructor each, from the calls of their base class: code edits,
 * date fields, captions and key handling. A code edit is described by a CodigoRelatorio whose two
 * callbacks run later: one opens a search form and hands back what it left in RetornoPesquisa, the
 * other turns the typed code into a name through NomeDoCodigo. In the panels with both a code and
 * dates, the code edit is added first. The cheque account edit also writes the end date when its
 * lookup succeeds.
 */
#include "payables_report_forms.h"

#include "core/access/form_launcher.h"
#include "core/data/query.h"
#include "core/kernel/form_connection.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"

#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace painel_pagar {

// The code is bound as an integer, so "007" finds code 7. A row whose name is blank still counts
// as found and gives an empty string; nullopt means there is no such code.
std::optional<QString> NomeDoCodigo(Cadastro c, const QString &codigo, const QString &campo)
{
    bool ok = false;
    // Blank text, letters and numbers outside the range of int all leave ok false.
    const int v = codigo.trimmed().toInt(&ok);
    if (!ok || !VIVudorov)
        return std::nullopt;
    QString sql;
    switch (c) {
    case Cadastro::Fornecedor:
        // campo only chooses between two fixed statements and is not put into the SQL. Anything
        // but RAZAO, the empty default included, reads FANTASIA; the other registers ignore it.
        sql = campo == QLatin1String("RAZAO") ? QStringLiteral("SELECT RAZAO FROM FORNECEDOR WHERE FORNECEDOR = :CODIGO")
                                              : QStringLiteral("SELECT FANTASIA FROM FORNECEDOR WHERE FORNECEDOR = :CODIGO");
        break;
    case Cadastro::PlanoContas:
        sql = QStringLiteral("SELECT DESCRICAO FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO");
        break;
    case Cadastro::Conta:
        sql = QStringLiteral("SELECT DESCRICAO FROM CONTA_CORRENTE WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO");
        break;
    }
    Query q(&ConexaoDoFormulario(nullptr));
    q.setSQL(sql);
    q.setParam(QStringLiteral("CODIGO"), v);
    // The supplier statements have no :EMPRESA, so the company is bound only where the statement
    // names it.
    if (q.FindParam(QStringLiteral("EMPRESA")))
        q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    // Read by position, because the single column is RAZAO, FANTASIA or DESCRICAO depending on the
    // statement chosen above.
    return dbvalue::toString(q.value(q.fieldDefs().front().name)).trimmed();
}

namespace {

std::function<QString()> pesquisa(const QString &form)
{
    return [form] {
        // Cleared first, so a search closed without a choice does not return the code left by an
        // earlier one. The result is read as soon as AbrirFormulario returns, so the search must
        // have ended by then.
        RetornoPesquisa.clear();
        AbrirFormulario(form);
        return RetornoPesquisa;
    };
}

// a required code: the edit, its panel, the search form and the name shown
CodigoRelatorio codigo(const char *edit, const char *painel, const QString &rotulo, const char *parametro,
                       const char *busca, Cadastro c, const QString &campo = QString())
{
    CodigoRelatorio d;
    d.edit = QString::fromLatin1(edit);
    d.painel = QString::fromLatin1(painel);
    d.rotulo = rotulo;
    d.parametro = QString::fromLatin1(parametro);
    d.vazioTodos = false;
    d.pesquisa = pesquisa(QString::fromLatin1(busca));
    // c and campo are captured by value because the callback outlives this call.
    d.consulta = [c, campo](const QString &cod) { return NomeDoCodigo(c, cod, campo); };
    return d;
}

} // namespace

} // namespace painel_pagar


namespace {

// the account edit of the issued-cheque reports: a code found sets the end
// date to today; one not found says "SEM CADASTRO" and keeps the focus
template <class F>
QLineEdit *contaDoCheque(F &f)
{
    CodigoRelatorio d = painel_pagar::codigo("txtConta", "pnl_conta", QStringLiteral("Conta"), "CONTA",
                                             "TPESQUISA_CONTA_CORRENTE", painel_pagar::Cadastro::Conta);
    d.painelNaoLocalizado = QStringLiteral("SEM CADASTRO");
    d.avisoNaoLocalizado.clear();
    // Replaces the lookup set by codigo() with one that also writes the end date, over any date
    // already typed there. The form is captured by reference and touched only when the lookup
    // runs; the constructors call datas() after this function.
    d.consulta = [&f](const QString &cod) {
        auto nome = painel_pagar::NomeDoCodigo(painel_pagar::Cadastro::Conta, cod);
        if (nome)
            f.txtDTFinal->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        return nome;
    };
    QLineEdit *e = f.adicionarCodigo(d);
    // Ten digits can still exceed int: 9999999999 fails the conversion in NomeDoCodigo and is
    // treated as an account not found.
    e->setMaxLength(10);
    return e;
}

} // namespace

TRELPAGARPERIODO::TRELPAGARPERIODO(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELPAGARPERIODO"), QStringLiteral("Contas Pagar"), parent)
{
    datas(QStringLiteral("Vencimento"), QStringLiteral("Até"), QStringLiteral("txtDTInicial"));
    setEnterImprime(true);
}

TRELPAGAR_ESPECIE::TRELPAGAR_ESPECIE(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELPAGAR_ESPECIE"), QStringLiteral("Contas Pagar"), parent)
{
    // These are not the names of painel_pagar, whose Cadastro has no Especie.
    codigo(Cadastro::Especie, QStringLiteral("Espécie"));
    datas(QStringLiteral("Periodo"), QStringLiteral("Até"), QStringLiteral("txtDTInicial"));
}

TRELPAGAR_SINTETICO::TRELPAGAR_SINTETICO(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELPAGAR_SINTETICO"), QStringLiteral("Contas Pagar"), parent)
{
    // The report sums open instalments of any due date, so there is no period to ask for.
    semDatas();
}

TRELPAGAR_FORNECEDOR::TRELPAGAR_FORNECEDOR(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELPAGAR_FORNECEDOR"), QStringLiteral("Contas Pagar"), parent)
{
    CodigoRelatorio d = painel_pagar::codigo("txtFornecedor", "pnl_fornecedor", QStringLiteral("Fornecedor"),
                                             "FORNECEDOR", "TPESQUISA_FORNECEDOR", painel_pagar::Cadastro::Fornecedor);
    d.avisoNaoLocalizado = QStringLiteral("ATENÇÃO: CODIGO INEXISTENTE !!!");
    d.avisoEmCaixa = true;
    // Kept so that FormKeyDown can recognise this edit.
    txtFornecedor = adicionarCodigo(d);
    emOrdem(txtFornecedor);
    datas(QStringLiteral("Periodo"), QStringLiteral("Até"));
    setEnterImprime(true);
}

bool TRELPAGAR_FORNECEDOR::FormKeyDown(QKeyEvent *e)
{
    // Qt reports the main key and the keypad key as two different codes, so both are tested.
    // Returning true here keeps the key from the base class, which handles all the other cases.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == txtFornecedor
        && txtFornecedor->text().trimmed().isEmpty())
        return true;
    return FormRelatorioReceber<RelatorioPagarFornecedor>::FormKeyDown(e);
}

TRELPAGAR_PLANO_CONTAS::TRELPAGAR_PLANO_CONTAS(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELPAGAR_PLANO_CONTAS"), QStringLiteral("Contas Pagar"), parent)
{
    setCaption(QStringLiteral("RELATÓRIO CONTAS A PAGAR"));
    CodigoRelatorio d = painel_pagar::codigo("txtPlano", "pnl_plano", QStringLiteral("Plano Contas"), "PLANO",
                                             "TPESQUISA_PLANO_CONTAS", painel_pagar::Cadastro::PlanoContas);
    emOrdem(adicionarCodigo(d));
    datas(QStringLiteral("Periodo"), QStringLiteral("Até"), QStringLiteral("txtDTInicial"));
}

TRELPAGASPERIODO::TRELPAGASPERIODO(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELPAGASPERIODO"), QStringLiteral("Contas Pagas"), parent)
{
    datas(QStringLiteral("Pagamento"), QStringLiteral("Até"), QStringLiteral("txtDTInicial"));
}

TRELPAGAS_FORNECEDOR::TRELPAGAS_FORNECEDOR(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELPAGAS_FORNECEDOR"), QStringLiteral("Contas Pagas"), parent)
{
    // RAZAO is the name RelatorioPagas prints in its heading, so the panel and the paper show the
    // same one; TRELPAGAR_FORNECEDOR and its report use FANTASIA.
    emOrdem(adicionarCodigo(painel_pagar::codigo("txtFornecedor", "pnl_fornecedor", QStringLiteral("Fornecedor"),
                                                 "FORNECEDOR", "TPESQUISA_FORNECEDOR", painel_pagar::Cadastro::Fornecedor,
                                                 QStringLiteral("RAZAO"))));
    datas(QStringLiteral("Periodo"), QStringLiteral("Até"));
}

TRELCHEQUERECEBER::TRELCHEQUERECEBER(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELCHEQUERECEBER"), QStringLiteral("Cheque Receber"), parent)
{
    setCaption(QStringLiteral("Cheques Receber"));
    datas(QStringLiteral("Vencimento"), QStringLiteral("Até"), QStringLiteral("txtDTInicial"));
    setEnterImprime(true);
    // this report's own status text over the panel's
    Relatorio().OnAguardeInicio = [this, inicio = Relatorio().OnAguardeInicio] {
        // inicio is the earlier callback, copied into the capture before the assignment replaced
        // it. It may be empty, and it runs first so that this message is the one left showing.
        if (inicio)
            inicio();
        SB->showMessage(QStringLiteral("AGUARDE..."));
    };
}

TRELLOTE_CHEQUE::TRELLOTE_CHEQUE(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELLOTE_CHEQUE"), QStringLiteral("Lotes"), parent)
{
    datas(QStringLiteral("Data Inicial"), QStringLiteral("Data Final"));
    setEnterImprime(true);
    // Only the captions and object names change: code here still uses cmdImprimir and cmdSair,
    // while a search by object name must ask for cmdOK and cmdFechar.
    cmdImprimir->setText(QStringLiteral("&OK"));
    cmdImprimir->setObjectName(QStringLiteral("cmdOK"));
    cmdSair->setText(QStringLiteral("&Fechar"));
    cmdSair->setObjectName(QStringLiteral("cmdFechar"));
    Relatorio().OnProgresso = [this](const QString &texto) { SB->showMessage(texto); };
}

TRELCHEQUE_DEVOLVIDO::TRELCHEQUE_DEVOLVIDO(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELCHEQUE_DEVOLVIDO"), QStringLiteral("Devolução"), parent)
{
    semDatas();
}

TRelChequeEmitido::TRelChequeEmitido(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRelChequeEmitido"), QStringLiteral("Emissão Cheques"), parent)
{
    emOrdem(contaDoCheque(*this));
    datas(QStringLiteral("Periodo"), QStringLiteral("Até"));
}

TRelCheque_Compensado::TRelCheque_Compensado(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRelCheque_Compensado"), QStringLiteral("Cheques Compensados"), parent)
{
    emOrdem(contaDoCheque(*this));
    datas(QStringLiteral("Periodo"), QStringLiteral("Até"));
}

TRELCHEQUE_VENCIMENTO::TRELCHEQUE_VENCIMENTO(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELCHEQUE_VENCIMENTO"), QStringLiteral("Cheques"), parent)
{
    setCaption(QStringLiteral("Cheque - Vencimento"));
    emOrdem(contaDoCheque(*this));
    datas(QStringLiteral("Vencimento"), QStringLiteral("Até"));
}
