/*
 * Builds the windows of the bulk product tools and runs the operation behind their buttons. A
 * constructor creates fields and buttons through the FormFerramenta helpers and connects the
 * clicks; the click handler checks its input, passes conexao() and, except for the NCM tool,
 * EmpresaAtual to one bulk function, then reports the end in a dialog or the status line. An
 * exception inside a handler's try block is handed to tratarErro, and the form stays open for
 * another attempt. RegistrarFerramentasProduto enters the forms in FormRegistry under their class
 * names.
 */
#include "tool_forms.h"

#include "bulk_tools.h"
#include "copy_forms.h"

#include "core/access/form_launcher.h"
#include "core/forms/date_field.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

DefinicaoCodigo definicaoMarca()
{
    // The values are positional and must follow the member order of DefinicaoCodigo: edit, painel,
    // rotulo, pesquisa, sql, nome. The members left out keep their defaults, so aviso is
    // ExibirAviso and limparPainel is false.
    return {"txtMarca", "pnlMarca", QStringLiteral("Marca"), QStringLiteral("TPESQUISA_MARCA"),
            QStringLiteral("SELECT DESCRICAO FROM MARCA WHERE MARCA = :CODIGO"), QStringLiteral("a marca")};
}

// Shared by the tax group and stock zeroing forms; the NCM and period forms carry their own
// accented text, so a change here does not reach them.
const QString kConcluido = QStringLiteral("Concluido !!!");

} // namespace

TfrmGrupoProduto::TfrmGrupoProduto(Connection *c, QWidget *parent) : FormFerramenta(c, parent)
{
    setObjectName(QStringLiteral("TfrmGrupoProduto"));
    setCaption(QStringLiteral("Grupo Produto - > Grupo Tributação"));
    grupo = adicionarCodigo({"txtGrupo", "pnlGrupo", QStringLiteral("Grupo Produto"), QStringLiteral("TPESQUISA_GRUPO"),
                             QStringLiteral("SELECT DESCRICAO FROM GRUPO WHERE GRUPO = :CODIGO"),
                             QStringLiteral("o grupo de produto")});
    // In GRUPO_TRIBUTACAO the key column is also called GRUPO, so only the table name tells this
    // lookup from the one above.
    tributacao = adicionarCodigo({"txtGrupoTributacao", "pnlGrupoTributacao", QStringLiteral("Grupo Tributação"),
                                  QStringLiteral("TPESQUISA_GRUPO_TRIBUTACAO"),
                                  QStringLiteral("SELECT DESCRICAO FROM GRUPO_TRIBUTACAO WHERE GRUPO = :CODIGO"),
                                  QStringLiteral("o grupo de tributação")});
    cmdOk = adicionarBotao("cmdOk", QStringLiteral("&Ok"));
    cmdFinalizar = adicionarBotao("cmdFinalizar", QStringLiteral("&Finalizar"));
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOkClick(); });
    connect(cmdFinalizar, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmGrupoProduto::cmdOkClick()
{
    try {
        // exigir has already shown the refusal when it gives nullopt, so the handler just leaves.
        // The product group is asked first: with both codes unconfirmed, only its refusal appears.
        const auto g = exigir(grupo);
        if (!g)
            return;
        const auto t = exigir(tributacao);
        if (!t)
            return;
        // Both codes are long long, so swapping them would compile and write the wrong assignment:
        // product group first, tax group second.
        AtribuirGrupoTributacao(conexao(), EmpresaAtual, *g, *t);
        Dialogs::Information(kConcluido);
    } catch (...) {
        tratarErro(std::current_exception());
    }
}

TfrmNCMMarca::TfrmNCMMarca(Connection *c, QWidget *parent) : FormFerramenta(c, parent)
{
    setObjectName(QStringLiteral("TfrmNCMMarca"));
    setCaption(QStringLiteral("NCM - Marcas"));
    marca = adicionarCodigo(definicaoMarca());
    txtNCM = adicionarTexto("txtNCM", QStringLiteral("NCM"));
    // This only caps the length; a shorter text can still be entered, which is why cmdOKClick runs
    // NcmValido before writing.
    txtNCM->setMaxLength(8);
    cmdOK = adicionarBotao("cmdOK", QStringLiteral("&OK"));
    cmdSair = adicionarBotao("cmdSair", QStringLiteral("&Sair"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmNCMMarca::cmdOKClick()
{
    try {
        const auto m = exigir(marca);
        if (!m)
            return;
        const QString ncm = txtNCM->text();
        if (!NcmValido(ncm)) {
            Dialogs::Warning(QStringLiteral("O Código NCM deve possuir 8 digitos !!!"));
            txtNCM->setFocus();
            return;
        }
        {
            // The inner block destroys aguarde before the closing message opens. When the bulk
            // call throws, it is destroyed before tratarErro runs.
            AguardeProcessando aguarde;
            AtribuirNcmMarca(conexao(), *m, ncm);
        }
        Dialogs::Warning(QStringLiteral("Concluído !!!"));
    } catch (...) {
        tratarErro(std::current_exception());
    }
}

TfrmZerarEstoque::TfrmZerarEstoque(Connection *c, QWidget *parent) : FormFerramenta(c, parent)
{
    setObjectName(QStringLiteral("TfrmZerarEstoque"));
    setCaption(QStringLiteral("Zerar Estoque"));
    // Turned off here and in the two other forms that have buttons but no input field.
    setNavigationKeys(false);
    cmdNegativo = adicionarBotao("cmdNegativo", QStringLiteral("Zerar estoque com saldo negativo"));
    cmdCompleto = adicionarBotao("cmdCompleto", QStringLiteral("Zerar Estoque completo"));
    cmdSair = adicionarBotao("cmdSair", QStringLiteral("&Sair"));
    // Both buttons share Zerar; true limits the run to negative balances, false takes the whole
    // stock.
    connect(cmdNegativo, &QPushButton::clicked, this, [this] { Zerar(true); });
    connect(cmdCompleto, &QPushButton::clicked, this, [this] { Zerar(false); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmZerarEstoque::Zerar(bool somenteNegativos)
{
    // Declining ends here, before the connection is used.
    if (!Dialogs::Confirm(QStringLiteral("Confirma a operação ?")))
        return;
    try {
        ZerarEstoque(conexao(), EmpresaAtual, somenteNegativos);
        Dialogs::Information(kConcluido);
    } catch (...) {
        tratarErro(std::current_exception());
    }
}

TfrmProcessamentoEstoque::TfrmProcessamentoEstoque(Connection *c, QWidget *parent) : FormFerramenta(c, parent)
{
    setObjectName(QStringLiteral("TfrmProcessamentoEstoque"));
    setCaption(QStringLiteral("Processamento"));
    txtDTInicio = CampoData(this, "txtDTInicio");
    txtDTFinal = CampoData(this, "txtDTFinal");
    campos()->addRow(QStringLiteral("Periodo Inicial"), txtDTInicio);
    campos()->addRow(QStringLiteral("Periodo Final"), txtDTFinal);
    cmdOK = adicionarBotao("cmdOK", QStringLiteral("&OK"));
    cmdFinalizar = adicionarBotao("cmdFinalizar", QStringLiteral("&Finalizar"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdFinalizar, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmProcessamentoEstoque::cmdOKClick()
{
    try {
        // The question comes before the dates are read, so a date that does not convert is
        // reported only after the user has confirmed.
        if (!Dialogs::Confirm(QStringLiteral("Confirma a Operação ?")))
            return;
        // both dates convert before anything is written
        const QDate inicio = DataDoCampo(txtDTInicio);
        const QDate fim = DataDoCampo(txtDTFinal);
        {
            AguardeProcessando aguarde;
            // The test is on the value passed, not on the number of calls: 1200 is shown, 1250 is
            // not. A run without a multiple of 100 leaves the status line as it was.
            ProcessarMedias(conexao(), EmpresaAtual, inicio, fim, [this](int produto) {
                if (produto % 100 == 0)
                    status(QString::number(produto));
            });
        }
        Dialogs::Information(QStringLiteral("Concluído !!!"));
    } catch (...) {
        tratarErro(std::current_exception());
    }
}

TfrmCorrigirEntrada::TfrmCorrigirEntrada(Connection *c, QWidget *parent) : FormFerramenta(c, parent)
{
    setObjectName(QStringLiteral("TfrmCorrigirEntrada"));
    setCaption(QStringLiteral("Corrigir Cadastro de Produto"));
    setNavigationKeys(false);
    cmdRelacionar = adicionarBotao("cmdRelacionar", QStringLiteral("Relecionar entrada de produto"));
    connect(cmdRelacionar, &QPushButton::clicked, this, [this] { cmdRelacionarClick(); });
}

void TfrmCorrigirEntrada::cmdRelacionarClick()
{
    try {
        // This tool starts on the click, with no confirmation question; progress goes to the
        // status line in steps as in the period form.
        CorrigirEntradaProdutos(conexao(), EmpresaAtual, [this](int produto) {
            if (produto % 100 == 0)
                status(QString::number(produto));
        });
        // Replaces the last progress number, which would otherwise stay on view as if the run were
        // still going.
        status(QStringLiteral("Concluido !"));
    } catch (...) {
        tratarErro(std::current_exception());
    }
}

TAtualiza_Custo::TAtualiza_Custo(Connection *c, QWidget *parent) : FormFerramenta(c, parent)
{
    setObjectName(QStringLiteral("TAtualiza_Custo"));
    setCaption(QStringLiteral("Atualiza Custo"));
    setNavigationKeys(false);
    cmdOK = adicionarBotao("cmdOK", QStringLiteral("&OK"));
    cmdSair = adicionarBotao("cmdSair", QStringLiteral("&Sair"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

void TAtualiza_Custo::cmdOKClick()
{
    try {
        // Declared outside the block so that the count outlives aguarde and can be shown after it
        // is gone.
        int itens = 0;
        {
            AguardeProcessando aguarde;
            itens = AtualizarCustoPedidos(conexao(), EmpresaAtual);
        }
        status(QStringLiteral("%1 item(ns) de pedido atualizado(s)").arg(itens));
    } catch (...) {
        tratarErro(std::current_exception());
    }
}

[[gnu::cold]] void RegistrarFerramentasProduto()
{
    // The factory uses the default arguments: a null connection, for which FormFerramenta takes
    // the main module's, and no parent. Each call creates a new form, and its name here equals the
    // objectName set in the constructor.
    FormRegistry::registrar(QStringLiteral("TfrmGrupoProduto"), [] { return new TfrmGrupoProduto; });
    FormRegistry::registrar(QStringLiteral("TfrmNCMMarca"), [] { return new TfrmNCMMarca; });
    FormRegistry::registrar(QStringLiteral("TfrmZerarEstoque"), [] { return new TfrmZerarEstoque; });
    FormRegistry::registrar(QStringLiteral("TfrmProcessamentoEstoque"), [] { return new TfrmProcessamentoEstoque; });
    FormRegistry::registrar(QStringLiteral("TfrmCorrigirEntrada"), [] { return new TfrmCorrigirEntrada; });
    FormRegistry::registrar(QStringLiteral("TAtualiza_Custo"), [] { return new TAtualiza_Custo; });
    // Chained here so that one call registers the replication forms as well.
    RegistrarReplicacaoProduto();
}
