/*
 * Runs the sales order screen: a header and an item grid over the data module's PEDIDO and ITEM
 * datasets, opened together for the working company and the number in PedidoSelecionado. Keys
 * arrive in FormKeyDown, which checks the header field being left or hands the key to the grid's
 * own steps; toolbar tags arrive in Manutencao. Edits stay in the datasets until Grava writes
 * order, items, returned stock, totals and customer defaults in one transaction and then reloads
 * the order. The quick menu's steps, such as invoicing, release, return and cancellation, work on
 * the stored order instead: they refuse to run during an edit and refresh the screen afterwards.
 * Other forms get their order, product or receivable through shared globals, which have to be set
 * before the form is opened.
 */
#include "order_form.h"

#include "order_approval.h"
#include "order_item_form.h"
#include "order_item_grid.h"
#include "order_item_product.h"
#include "order_item_dataset.h"
#include "order_item_rules.h"
#include "order_totals.h"
#include "product_unit_form.h"
#include "prints/order_prints.h"

#include "products/stock_update.h"
#include "registers/tax_set_lookup.h"

#include "core/data/conflict_retry.h"
#include "core/access/form_launcher.h"
#include "core/access/supervisor_release.h"
#include "core/access/menu_access.h"
#include "core/access/register_lookup.h"
#include "core/access/signed_in_user.h"
#include "core/access/user_data_module.h"
#include "core/forms/field_layout.h"
#include "core/forms/record_values.h"
#include "core/forms/search_form.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/refdata/simples_rate.h"
#include "core/report/format_float.h"
#include "core/ui/click_action.h"
#include "mail/tracking_form.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"
#include "core/ui/money_display.h"
#include "core/utils/date_routines.h"
#include "core/utils/state_registration.h"

#include <QBoxLayout>
#include <QDate>
#include <QTime>
#include <algorithm>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {

RAVAzorudi &modulo() { return *VIVudorov; }
Connection &conexao() { return modulo().CONEXAO; }
ClientDataSet &itens() { return modulo().ITEM; }


CampoCadastro campo(const char *controle, const char *coluna, const char *rotulo, int largura = 80)
{
    CampoCadastro c;
    c.controle = QString::fromLatin1(controle);
    c.campo = QString::fromLatin1(coluna);
    c.rotulo = QString::fromUtf8(rotulo);
    c.largura = largura;
    return c;
}

// A place in the layout without a column behind it. montarTela fills it later, looking it up by
// this name.
CampoCadastro painel(const char *nome)
{
    CampoCadastro c;
    c.controle = QString::fromLatin1(nome);
    c.proprio = true;
    return c;
}

// F1 in the header, while the order is being edited
const BuscaCampo Buscas[] = {{"dbCliente", "TPESQUISA_CLIENTE", "CLIENTE", true},
                             {"dbVendedor", "TPESQUISA_VENDEDOR", "VENDEDOR", true},
                             {"dbEspecie", "TPESQUISA_ESPECIE", "ESPECIE", true},
                             {"dbPlano", "TPESQUISA_FORMAPGTO", "FORMAPGTO", true},
                             {"dbTransacao", "TPESQUISA_TRANSACAO_SAIDA", "TRANSACAO", true},
                             {"dbTransportador", "TPESQUISA_TRANSPORTADOR", "TRANSPORTADOR", true},
                             {"dbTabelaPreco", "TPESQUISA_TABELA_PRECOS", "TABELA", true}};



QString texto(ClientDataSet &ds, const char *coluna)
{
    return ds.FieldByName(QString::fromLatin1(coluna)).AsString().trimmed();
}

// Says whether a row is open for writing. It is asked before Post or Cancel on the items, whose
// state is separate from the header's.
bool editandoDados(const ClientDataSet &ds)
{
    return ds.State() == DataSetState::Edit || ds.State() == DataSetState::Insert;
}

// one row of a bound select, or none
std::optional<Row> linha(const char *sql, const QVariantList &valores) { return PrimeiraLinha(conexao(), sql, valores); }

bool existe(const char *sql, const QVariantList &valores) { return linha(sql, valores).has_value(); }

QString emTexto(const QVariant &v) { return dbvalue::isNull(v) ? QString() : dbvalue::toString(v).trimmed(); }

// the company's order parameters
struct ParametrosEmpresa {
    // 0 means the company has no default consumer; NovoRegistro then leaves the customer empty.
    long long consumidor = 0;
    QString tipoVenda;
    // An empty value keeps the NFCe button hidden in FormShow.
    QString csc;
    QString atividadeSimples; // the first two characters of SIMPLES_ATIVIDADE
    QString tabelaSimples;    // and of TABELA_SN
};

// Read from the database at each call rather than kept, so a change in the company's register is
// seen at the next use. A missing company row leaves the defaults: 0 and empty texts.
ParametrosEmpresa parametrosEmpresa()
{
    ParametrosEmpresa p;
    if (const auto r = linha("SELECT NFCE_CONSUMIDOR, TIPO_VENDA, NFCE_CSC, SIMPLES_ATIVIDADE, TABELA_SN FROM EMPRESA "
                             "WHERE EMPRESA = :EMPRESA",
                             {EmpresaAtual})) {
        p.consumidor = dbvalue::isNull((*r)[0]) ? 0 : dbvalue::toInt((*r)[0]);
        p.tipoVenda = emTexto((*r)[1]);
        p.csc = emTexto((*r)[2]);
        // Just the leading code is kept: a value that starts with "03" becomes the number 3 when
        // FormShow looks up the credit rate.
        p.atividadeSimples = emTexto((*r)[3]).left(2);
        p.tabelaSimples = emTexto((*r)[4]).left(2);
    }
    return p;
}

void definir(ClientDataSet &ds, const char *coluna, const QVariant &v) { ds.FieldByName(QString::fromLatin1(coluna)).setValue(v); }

} // namespace

// ---------------------------------------------------------------- the form

DefinicaoCadastro TLCT_VENDA::definicao()
{
    // the number is drawn when the new order starts
    DefinicaoCadastro d = CabecalhoDocumento(QStringLiteral("TLCT_VENDA"), QStringLiteral("Faturamento"),
                                             QStringLiteral("PEDIDO"), QStringLiteral("PEDIDO"));
    d.campoNome = QStringLiteral("CLIENTE");
    d.auditoria = ColunasAuditoria::prefixada();
    d.auditoria.terminalNomeProprio = true;
    d.avisoSair = QStringLiteral("Atenção: Grave as Informações !");
    d.comConsultar = false;
    d.comImprimir = false;
    d.focoNovo = QStringLiteral("dbCliente");
    CampoCadastro tipoVenda = campo("cboTipoVenda", "TIPO_VENDA", "Tipo Venda", 120);
    tipoVenda.itens = {QStringLiteral("A - Atacado"), QStringLiteral("V - Varejo")};
    CampoCadastro emissao = campo("dbEmissao", "EMISSAO", "Emissão", 90);
    // The issue date is set by NovoRegistro and is not typed.
    emissao.somenteLeitura = true;
    CampoCadastro anotacao = campo("dbAnotacao", "ANOTACAO", "Anotação", 400);
    anotacao.linhas = 2;
    // The note keeps the case it was typed in.
    anotacao.maiusculas = false;
    // the document's shape: the header in columns, the item grid taking
    // the width and the height left, the totals below it
    CampoCadastro numero = painel("pnlPedido");
    numero.rotulo = QStringLiteral("Pedido");
    numero.largura = 100;
    CampoCadastro grade = painel("pnlItens");
    grade.preenche = true;
    // The panel names here are the ones montarTela passes to ColocarNoPainel and NomeNoPainel, and
    // the control names are the ones FormKeyDown, Validar and atualizarTela look up. A name
    // changed here has to change there as well.
    d.campos = {numero,
                emissao,
                painel("pnlSituacao"),
                campo("dbCliente", "CLIENTE", "Cliente"),
                painel("pnlCliente"),
                campo("dbTransacao", "TRANSACAO", "Transação"),
                painel("pnlTransacao"),
                campo("dbPlano", "FORMAPGTO", "Plano Pagamento"),
                painel("pnlPlano"),
                campo("dbEspecie", "ESPECIE", "Espécie"),
                painel("pnlEspecie"),
                campo("dbVendedor", "VENDEDOR", "Vendedor"),
                painel("pnlVendedor"),
                campo("dbTransportador", "TRANSPORTADOR", "Transportador"),
                painel("pnlTransportador"),
                tipoVenda,
                campo("dbComissaoPedido", "COMISSAO", "% Comissão"),
                campo("dbDescontoNF", "DESCONTO_NF", "Desconto NF"),
                campo("dbTabelaPreco", "TABELA", "Tabela Preço"),
                painel("pnlTabela"),
                grade,
                anotacao,
                painel("pnlTotais")};
    return d;
}

DefinicaoDocumento TLCT_VENDA::documento()
{
    // the number is drawn from GEN_PEDIDO by the new order itself
    DefinicaoDocumento d = DocumentoNumerado(QStringLiteral("dbPedido"), QStringLiteral("pnlPedido"), QStringLiteral("PEDIDO"),
                                             {}, {}, "SELECT MAX(PEDIDO) AS ULTIMO FROM PEDIDO WHERE EMPRESA = :EMPRESA");
    d.painelUltimo = QStringLiteral("pnlSituacao");
    d.posicaoMenu = QPoint(280, 80);
    return d;
}

TLCT_VENDA::TLCT_VENDA(QWidget *parent)
    : CadastroDocumento(definicao(), documento(), conexao(), modulo().SQL_PEDIDO, modulo().PEDIDO, parent)
{
    montarTela();
    montarMenu();
}

TLCT_VENDA::~TLCT_VENDA() = default;

// Puts the form's own widgets into the panels the definition left open, then wires the grid,
// buttons and toolbar actions. The base class must have built those panels already, which is why
// this runs from the constructor's body.
void TLCT_VENDA::montarTela()
{
    auto nome = [this](const char *painelNome, const char *campoNome, int largura = 240) {
        NomeNoPainel(*this, QString::fromLatin1(painelNome), QString::fromLatin1(campoNome), largura);
    };
    // the number of the order on show, and where a number is typed to open one
    dbPedido = MontarCaixaNumero();
    nome("pnlSituacao", "NOME_SITUACAO", 120);
    nome("pnlCliente", "NOME_CLIENTE");
    nome("pnlTransacao", "NOME_TRANSACAO");
    nome("pnlPlano", "NOME_PLANO");
    nome("pnlEspecie", "NOME_ESPECIE");
    nome("pnlVendedor", "NOME_VENDEDOR");
    nome("pnlTransportador", "NOME_TRANSPORTADOR");
    nome("pnlTabela", "NOME_TABELA");

    // The dataset belongs to the data module, not to this form, so its rows do not go away with
    // the window; FormShow opens it again for the selected order.
    DSITEM = new DataSource(&itens(), this);
    DSITEM->setObjectName(QStringLiteral("DSITEM"));
    ShowAsMoney(DSITEM, {QStringLiteral("VALOR"), QStringLiteral("DESCONTO"), QStringLiteral("VALOR_COM_DESCONTO"),
                         QStringLiteral("TOTAL")});
    dbgITEM = new GradeItens(DSITEM, this);
    AdotarGrade(dbgITEM);
    dbgITEM->setMinimumHeight(180);
    // Asked through a callback, so the answer follows the order's state instead of being fixed
    // when the grid is built.
    dbgITEM->modelo()->podeEditar = [this] { return podeEditarItens(); };
    // Colour of the net price. Red when the discount percentage is above the permitted one, say 12
    // against 10; dark green when the net price is above the list price, say 110 less 5 against
    // 100. Red is tested first and wins when both hold.
    dbgITEM->modelo()->corLiquido = [](int row) -> QColor {
        ClientDataSet &i = itens();
        // A row number outside the dataset gets an invalid QColor, as does a row that needs no
        // marking.
        if (row < 0 || row >= i.RecordCount())
            return {};
        auto valor = [&](const char *coluna) {
            // Read by row and column index, not through the current record, so painting does not
            // depend on where the cursor stands.
            const QVariant &v = i.cell(row, i.FieldByName(QString::fromLatin1(coluna)).index());
            return dbvalue::isNull(v) ? Decimal() : dbvalue::toDecimal(v);
        };
        // A null cell counts as zero in both comparisons, so a permitted discount left null marks
        // an item as soon as it has a discount.
        if (valor("DESCONTO_PERCENTUAL") > valor("DESCONTO_PERMITIDO"))
            return QColor(Qt::red);
        if (valor("VALOR") - valor("DESCONTO") > valor("PRECO_VENDA"))
            return QColor(Qt::darkGreen);
        return {};
    };
    dbgITEM->OnEnter = [this](const QString &c) { EnterNaGrade(c); };
    connect(dbgITEM, &GradeItens::duploClique, this, [this] { abrirFormularioItem(); });
    ColocarNoPainel(QStringLiteral("pnlItens"), dbgITEM);

    auto botao = [this](const char *nomeBotao, const QString &rotulo, bool visivel) {
        auto *b = new QPushButton(rotulo, this);
        b->setObjectName(QString::fromLatin1(nomeBotao));
        // The buttons take no focus, so clicking one leaves it where the user was typing.
        b->setFocusPolicy(Qt::NoFocus);
        b->setVisible(visivel);
        ColocarNoPainel(QStringLiteral("pnlTotais"), b);
        return b;
    };
    cmdIncluirProduto = botao("cmdIncluirProduto", QStringLiteral("Incluir Produto"), false);
    cmdExcluirProduto = botao("cmdExcluirProduto", QStringLiteral("Excluir Produto"), false);
    cmdNFCe = botao("cmdNFCe", QStringLiteral("NFCe - Cupom eletrônico [Ctrl+E]"), false);
    cmdNFCe->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E)); // while the button is on show
    connect(cmdIncluirProduto, &QPushButton::clicked, this, [this] { IncluirProduto(); });
    connect(cmdExcluirProduto, &QPushButton::clicked, this, [this] {
        // From a browsed order the button first starts an edit, through the same checks as the
        // toolbar's "alter". If that is refused, ExcluirProduto finds the order not in edit and
        // does nothing.
        if (Dados().State() == DataSetState::Browse && !Dados().IsEmpty())
            Manutencao(Dados(), 3);
        ExcluirProduto();
    });
    connect(cmdNFCe, &QPushButton::clicked, this, [this] { cmdNFCeClick(); });
    EsticarPainel(QStringLiteral("pnlTotais"));
    ColocarNoPainel(QStringLiteral("pnlTotais"), new QLabel(QStringLiteral("Subtotal"), this));
    nome("pnlTotais", "SUBTOTAL", 110);
    ColocarNoPainel(QStringLiteral("pnlTotais"), new QLabel(QStringLiteral("Desconto"), this));
    nome("pnlTotais", "DESCONTO_CALCULADO", 110);
    ColocarNoPainel(QStringLiteral("pnlTotais"), new QLabel(QStringLiteral("Total"), this));
    nome("pnlTotais", "TOTAL_CALCULADO", 110);

    pnlUltimo = MontarUltimo();
    // the order a salesperson numbered on the road, found by that number
    AoClicar(pnlUltimo, [] { AbrirFormulario(QStringLiteral("TFrmConsultaPedidoVendedor")); });

    lblCertificado = new QLabel(this);
    lblCertificado->setObjectName(QStringLiteral("lblCertificado"));
    // how long the last save took
    lblProcessamento = new QLabel(this);
    lblProcessamento->setObjectName(QStringLiteral("lblProcessamento"));
    if (layout()) {
        auto *rodape = new QHBoxLayout;
        rodape->addWidget(lblCertificado, 1);
        rodape->addWidget(lblProcessamento);
        // The row of labels has no owner until addLayout hands it to the form's layout. If that
        // layout is not a box layout, the row is deleted here; the labels themselves belong to the
        // form.
        if (auto *raiz = qobject_cast<QBoxLayout *>(layout()))
            raiz->addLayout(rodape);
        else
            delete rodape;
    }

    // the extra actions of the toolbar
    auto acao = [this](const char *nomeAcao, const char *rotulo, int tag, const QKeySequence &tecla,
                       std::function<void()> faz) {
        // The action is registered in the list and also put on the toolbar, so it answers to its
        // shortcut and to the mouse. atualizarTela later finds the F10 action by its tag, 10.
        Action *a = ActionList_Botoes->add(QString::fromLatin1(nomeAcao), QString::fromUtf8(rotulo), tag, tecla, true);
        a->OnExecute = [faz](Action &) { faz(); };
        TB_OPCAO->addAction(a);
    };
    // The quick menu works on a stored order, hence no menu during an edit or without a row.
    acao("acFerramentas", "&Ferramentas", 10, QKeySequence(Qt::Key_F10), [this] {
        if (!editando() && Dados().Active() && !Dados().IsEmpty())
            MostrarMenuRapido();
    });
    // the sale's other steps by keyboard: Alt and the caption's letter
    acao("acNFe", "&NFe", 11, QKeySequence(Qt::ALT | Qt::Key_N), [this] {
        // When another part of the program has registered an `nfe` step in AcoesNotaDoPedido, it
        // gets the order on screen and its answer replaces the certificate text. Without one, or
        // without an order, the general form opens. The test is made at each click, so a later
        // registration counts.
        if (AcoesNotaDoPedido().nfe && Dados().Active() && !Dados().IsEmpty()) {
            const QString painel = AcoesNotaDoPedido().nfe(pedidoAtual());
            if (!painel.isEmpty())
                lblCertificado->setText(painel);
            focarCampo("dbPedido");
        } else
            AbrirFormulario(QStringLiteral("TfrmSPEDNFe"));
    });
    acao("acFinanceiro", "&Boleto", 12, QKeySequence(Qt::ALT | Qt::Key_B), [this] { abrirFinanceiro(); });
    acao("acEmail", "e-&mail", 13, QKeySequence(Qt::ALT | Qt::Key_M), [this] {
        // the order on screen goes as its page attached to the message
        if (Dados().Active() && !Dados().IsEmpty())
            EnviarEmailPedido(conexao(), int(Dados().FieldByName(QStringLiteral("PEDIDO")).AsInteger()));
        else
            AbrirFormulario(QStringLiteral("TfrmEnviarEmail"));
    });

    ShowAsMoney(DATASOURCE, {QStringLiteral("SUBTOTAL"), QStringLiteral("DESCONTO_CALCULADO"),
                             QStringLiteral("TOTAL_CALCULADO"), QStringLiteral("TOTAL")});
    // Both signals are needed: moving to another order changes the situation, while starting or
    // ending an edit changes just the state, and atualizarTela depends on both.
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] { atualizarTela(); });
    connect(DATASOURCE, &DataSource::stateChanged, this, [this] { atualizarTela(); });
    // typing into a browsed order goes through the checks of "alter"
    DATASOURCE->AntesDeEditar = [this] { return direitos().alterar && situacao() != QLatin1String("S"); };
}

void TLCT_VENDA::montarMenu()
{
    MNURapido = new QMenu(this);
    MNURapido->setObjectName(QStringLiteral("MNURapido"));
    // Gives each entry an object name, by which the aboutToShow handler finds the ones to disable,
    // and copies the step into the connection so that it outlives this function.
    auto entrada = [this](QMenu *menu, const char *nomeEntrada, const char *rotulo, std::function<void()> faz) {
        QAction *a = menu->addAction(QString::fromUtf8(rotulo));
        a->setObjectName(QString::fromLatin1(nomeEntrada));
        connect(a, &QAction::triggered, this, [faz] { faz(); });
        return a;
    };
    auto abrir = [](const char *classe) { return [classe] { AbrirFormulario(QString::fromLatin1(classe)); }; };
    // The menu comes back after the closing form, so the user can go straight on to the next step,
    // such as invoicing.
    entrada(MNURapido, "MNUFechamento", "&A - Fechamento Pedido", [this] {
        AbrirFormulario(QStringLiteral("TFECHAMENTO_VENDA"));
        MostrarMenuRapido();
    });
    entrada(MNURapido, "MNUAprovar", "&B - Faturar", [this] { aprovar(); });
    QMenu *emitir = MNURapido->addMenu(QStringLiteral("&C - Emitir Pedido"));
    emitir->setObjectName(QStringLiteral("MNUEmitirPedido"));
    // The submenu's entry is a QAction separate from the QMenu. It gets the same name so that the
    // search for actions below finds it and can disable the whole submenu.
    emitir->menuAction()->setObjectName(QStringLiteral("MNUEmitirPedido"));
    entrada(emitir, "MNUEmitirPedidoPedido", "&A - Pedido ", [this] {
        // When nothing could be printed the focus goes back to the order number.
        if (!ImprimirPedidoPadrao(conexao(), EmpresaAtual, pedidoAtual(), AcoesNotaDoPedido().pesquisaNF))
            focarCampo("dbPedido");
    });
    entrada(emitir, "MNUEmitirPedidoOrcamento", "&B - Orçamento", [this] {
        // The print form takes no argument; it finds the order through this global.
        PedidoSelecionado = pedidoAtual();
        AbrirFormulario(QStringLiteral("TfrmImprimirVenda"));
    });
    entrada(emitir, "MNUEmitirPedidoEAN13", "&C - Pedido EAN13 (Código Barras)",
            [this] { ImprimirPedidoEAN13(conexao(), EmpresaAtual, pedidoAtual()); });
    entrada(MNURapido, "MNUFinanceiro", "&D - Abrir Financeiro", [this] { abrirFinanceiro(); });
    entrada(MNURapido, "MNULivroFiscalAbrirLanamentoFiscal", "&E - Livro Fiscal - Lançamento Fiscal", [this] {
        if (AcoesNotaDoPedido().lancamentoFiscal)
            AcoesNotaDoPedido().lancamentoFiscal(pedidoAtual());
        else
            AbrirFormulario(QStringLiteral("TLCT_NFSAIDA"));
    });
    entrada(MNURapido, "MNULivroFiscalNumeracaoSequencialNotaFiscal1", "&I - Livro Fiscal - Numeração NFe",
            abrir("TCADNF"));
    entrada(MNURapido, "MNULiberarVenda", "&J - Liberar Venda", [this] { liberar(); });
    entrada(MNURapido, "MNUEntregaTransportadora", "&K - Entrega - Transportadora", abrir("TfrmEntrega"));
    entrada(MNURapido, "MNUDevolucao", "&L - Devolução", [this] { devolver(); });
    QMenu *etiqueta = MNURapido->addMenu(QStringLiteral("&M - Etiqueta"));
    etiqueta->setObjectName(QStringLiteral("MNUEtiqueta"));
    entrada(etiqueta, "MNUEtiquetaTransporte", "&A - Etiqueta Transporte", abrir("TfrmEtiquetaPedido"));
    entrada(etiqueta, "MNUEtiquetaCaixa", "&B - Etiqueta Caixa", abrir("TfrmEtiquetaProducao"));
    entrada(MNURapido, "MNUGerarOrdem", "&N - Gerar Ordem Produção", abrir("TfrmGerarOP"));
    entrada(MNURapido, "MNUGerarProposta", "&O - Gerar Proposta", [this] { gerarProposta(); });
    entrada(MNURapido, "MNUCondicional", "&P - Condicional", [this] { condicional(); });
    entrada(MNURapido, "MNUNotaPromissoriaTOTALPEDIDO", "&Q - Nota Promissória - TOTAL PEDIDO",
            [this] { ImprimirNotaPromissoria(conexao(), EmpresaAtual, pedidoAtual()); });
    entrada(MNURapido, "MNUTelevendas", "&R - Tele-venda", abrir("TLCT_TELE_VENDA"));
    entrada(MNURapido, "MNUBloqueio", "&S - Bloqueio Pedido", [this] { bloquear(); });
    // Worked out as the menu opens, since the situation may have changed after the last time. A
    // blocked order ("B") can be neither printed nor turned into a proposal or a conditional sale;
    // the entry for releasing it stays enabled.
    connect(MNURapido, &QMenu::aboutToShow, this, [this] {
        const bool bloqueado = situacao() == QLatin1String("B");
        for (const char *n : {"MNUEmitirPedido", "MNUGerarProposta", "MNUCondicional"})
            for (QAction *a : MNURapido->findChildren<QAction *>(QString::fromLatin1(n)))
                a->setEnabled(!bloqueado);
    });
}

void TLCT_VENDA::MostrarMenuRapido() { MostrarMenuDocumento(MNURapido); }

int TLCT_VENDA::pedidoAtual() { return NumeroDocumento(); }

// A new order counts even though the dataset may still be empty: its values stand in the row being
// inserted. Without a row the answer is an empty text, which equals none of the situation letters.
QString TLCT_VENDA::situacao()
{
    ClientDataSet &ds = Dados();
    if (!ds.Active() || (ds.IsEmpty() && ds.State() != DataSetState::Insert))
        return QString();
    return texto(ds, "SITUACAO");
}

// Reads the right from the user module's access record. With that module or record not loaded, the
// answer is no.
bool TLCT_VENDA::superModulo() const
{
    if (!DMUsuario || !DMUsuario->ACESSO.Active() || DMUsuario->ACESSO.IsEmpty())
        return false;
    return DMUsuario->ACESSO.FieldByName(QStringLiteral("SUPER")).AsString().trimmed().toUpper() == QLatin1String("S");
}

bool TLCT_VENDA::pedirLiberacao(bool *superAutorizador)
{
    // the clerk goes on as the signed-in user; the release covers this one action
    const bool liberado = PedirLiberacao(superAutorizador);
    activateWindow();
    return liberado;
}

// Built anew at each call, so that rights given by a supervisor's release in between are taken
// into account; liberar() calls it a second time for that reason.
AutorizacaoPedido TLCT_VENDA::quem() { return AutorizacaoAtual(conexao(), superModulo()); }

// Two conditions: the order is in edit, and it has not been invoiced ("S"). A supervisor may edit
// the header of an invoiced order, yet the grid stays closed to typing.
bool TLCT_VENDA::podeEditarItens() { return editando() && situacao() != QLatin1String("S"); }

void TLCT_VENDA::focarCampo(const char *controle)
{
    // `this->` is needed because the parameter has the same name as the lookup method and hides
    // it.
    if (QWidget *w = this->controle(QString::fromLatin1(controle)))
        w->setFocus();
}

// Brings the screen in line with the order's state. An invoiced order locks the fields listed here
// unless the signed-in user has the super flag; the grid follows podeEditarItens, and the F10 menu
// is off during an edit.
void TLCT_VENDA::atualizarTela()
{
    const bool aprovado = situacao() == QLatin1String("S");
    const bool liberado = !aprovado || UsuarioSuper == QLatin1String("S");
    for (const char *n : {"dbCliente", "dbTransacao", "dbPlano", "dbEspecie", "dbVendedor", "dbTransportador",
                          "cboTipoVenda"})
        if (QWidget *w = controle(QString::fromLatin1(n)))
            w->setEnabled(liberado);
    LiberarDigitacao({dbgITEM}, podeEditarItens());
    if (Action *a = acao(10))
        a->setEnabled(!editando());
}

// Clears the screen by opening both queries for order 0, a number AbrirPedido does not look up.
// The datasets stay active, with their columns in place, which the bound controls can go on using.
void TLCT_VENDA::esvaziar()
{
    novoPedido_ = false;
    PedidoSelecionado = 0;
    AbrirConsulta(Consulta(), Dados(), {EmpresaAtual, 0});
    AbrirConsulta(modulo().SQL_ITEM, itens(), {EmpresaAtual, 0});
    AtualizarBotoes();
}

// Reads header and items again for the number in PedidoSelecionado, not for what the number box
// shows, so a caller that changes orders sets the global first. It replaces the contents of both
// datasets and is not meant for an order with unsaved edits.
void TLCT_VENDA::recarregar()
{
    novoPedido_ = false;
    const int pedido = PedidoSelecionado;
    AbrirConsulta(Consulta(), Dados(), {EmpresaAtual, pedido});
    AbrirConsulta(modulo().SQL_ITEM, itens(), {EmpresaAtual, pedido});
    // The cursor goes to the last item, where the next one will be added.
    if (!itens().IsEmpty())
        itens().Last();
    AtualizarBotoes();
}

// Turns the days left on the digital certificate into a notice. No value means no expiry date is
// registered; a negative count means it has expired and sets `vencido`.
QString TLCT_VENDA::AvisoCertificado(const std::optional<int> &dias, bool &vencido)
{
    vencido = false;
    if (!dias)
        return QStringLiteral("Atenção: Informe o vencimento do certificado digital para o sistema !");
    if (*dias < 0) {
        vencido = true;
        return QStringLiteral("Atenção: Certificado digital vencido ") + FormatFloat(QStringLiteral("###0"), Decimal(*dias)) +
               QStringLiteral(" dia(s)\n\nApós o vencimento não será possivel emitir nota eletrônica !!!\n\n"
                              "Faça a renovação do certificado.");
    }
    // 14 days left still gives the notice and 15 does not. The first line becomes the title in
    // FormShow and the rest the message, so the line break after it has to stay.
    if (*dias > 0 && *dias < 15)
        return QStringLiteral("Certificado digital...\nVence em ") + QString::number(*dias) + QStringLiteral(" dia(s)");
    return QString();
}

void TLCT_VENDA::FormShow()
{
    // a document opens as large as a register may
    AbrirNoTamanho(this, QSize(kLarguraMaximaJanela, kAlturaMaximaJanela));
    Form::FormShow();
    const ParametrosEmpresa p = parametrosEmpresa();
    // the ICMS credit rate of the company's Simples Nacional band, for the invoices of its orders
    SimplesAtividade = p.atividadeSimples;
    SimplesTabela = p.tabelaSimples;
    // Needs the two codes set just above. The rate is kept in a global and worked out when the
    // form is shown, not for each invoice.
    AliquotaCreditoSimples =
        referencias::CreditoIcmsDaFaixa(conexao(), SimplesAtividade.trimmed().toInt(), SimplesTabela.trimmed().toInt());
    cmdNFCe->setVisible(!p.csc.isEmpty());
    // Opens whatever order the global names, so another form can choose one before showing this. 0
    // leaves the screen empty.
    AbrirConsulta(Consulta(), Dados(), {EmpresaAtual, PedidoSelecionado});
    AbrirConsulta(modulo().SQL_ITEM, itens(), {EmpresaAtual, PedidoSelecionado});
    if (!itens().IsEmpty())
        itens().Last();
    MostraUltimo();

    std::optional<int> dias;
    long long proxima = 0;
    if (const auto nf = linha("SELECT NUMERO, VENCIMENTO FROM NF WHERE EMPRESA = :EMPRESA", {EmpresaAtual})) {
        proxima = dbvalue::isNull((*nf)[0]) ? 0 : dbvalue::toInt((*nf)[0]);
        const QVariant vencimento = (*nf)[1];
        // Without an NF row or without a date, `dias` stays empty, which AvisoCertificado turns
        // into the request to register the date.
        if (!dbvalue::isNull(vencimento))
            dias = int(QDate::currentDate().daysTo(vencimento.toDate()));
    }
    bool vencido = false;
    const QString aviso = AvisoCertificado(dias, vencido);
    if (!dias)
        Dialogs::Warning(aviso);
    else if (vencido)
        Dialogs::Information(aviso);
    else if (!aviso.isEmpty())
        Dialogs::Information(aviso.section(QLatin1Char('\n'), 1), aviso.section(QLatin1Char('\n'), 0, 0));
    // The number is filled to six digits, so 42 is shown as 000042. The brackets for the days stay
    // empty when no date is known.
    lblCertificado->setText(QStringLiteral("Próxima NF[") + QString::number(proxima).rightJustified(6, QLatin1Char('0')) +
                            QStringLiteral("]  - Certificado Digital [") + (dias ? QString::number(*dias) : QString()) +
                            QStringLiteral("] dias"));
    AtualizarBotoes();
    atualizarTela();
    focarCampo("dbPedido");
}

// A generator value is not given back, so a new order that is abandoned leaves a gap in the
// numbering. In exchange two workstations cannot draw the same number.
long long TLCT_VENDA::GeraNumeroPedido() { return ProximoValorGerador(conexao(), QStringLiteral("GEN_PEDIDO")); }

void TLCT_VENDA::IncluirPedido()
{
    CadastroBase::Manutencao(Dados(), 2);
    // The base class may decline to start the insert, so the flag is taken from the resulting
    // state. FormKeyDown uses it to let Enter leave the number box of a new order instead of
    // searching for its number.
    novoPedido_ = Dados().State() == DataSetState::Insert;
}

// Starting values of a new order. The number is drawn first, as it keys both the header row and
// the item query opened at the end.
void TLCT_VENDA::NovoRegistro(ClientDataSet &ds)
{
    const ParametrosEmpresa p = parametrosEmpresa();
    PedidoSelecionado = int(GeraNumeroPedido());
    definir(ds, "PEDIDO", PedidoSelecionado);
    definir(ds, "TABELA", 1);
    // The default consumer lets a counter sale start without typing a customer.
    if (p.consumidor != 0)
        definir(ds, "CLIENTE", p.consumidor);
    definir(ds, "CONFERENCIA", QStringLiteral("N"));
    definir(ds, "EMISSAO", QDate::currentDate());
    definir(ds, "TRANSPORTADOR", 1);
    definir(ds, "QUANTIDADE", QStringLiteral("1"));
    definir(ds, "VOLUMES", QStringLiteral("1"));
    definir(ds, "SITUACAO", QStringLiteral("N"));
    // The same "9" the closing form puts in for a missing freight mode, so an untouched order does
    // not stop that form's save.
    definir(ds, "TIPO_FRETE", QStringLiteral("9"));
    definir(ds, "ROMANEIO", 0);
    // The first letter is the stored code: "A" for wholesale or "V" for retail, as in the list of
    // the header field.
    if (!p.tipoVenda.isEmpty())
        definir(ds, "TIPO_VENDA", p.tipoVenda.left(1));
    CarimbarAuditoria(ds);
    // Opens the items of the new number, which clears the previous order's rows from the grid.
    AbrirConsulta(modulo().SQL_ITEM, itens(), {EmpresaAtual, PedidoSelecionado});
}

bool TLCT_VENDA::AbrirPedido(int pedido)
{
    // An empty box or 0 asks for a new order instead of a search.
    if (pedido < 1) {
        IncluirPedido();
        return true;
    }
    // the working company's order of that number; another company's only
    // when the company has none
    const auto dono = linha("SELECT FIRST 1 EMPRESA FROM PEDIDO WHERE PEDIDO = :PEDIDO "
                            "ORDER BY IIF(EMPRESA = :EMPRESA, 0, 1)",
                            {pedido, EmpresaAtual});
    if (!dono) {
        esvaziar();
        return false;
    }
    // Reached only when the working company has no order of that number but another one does. The
    // screen is emptied before the warning, so the user does not take the order shown earlier for
    // the one asked for.
    if (dbvalue::toInt((*dono)[0]) != EmpresaAtual) {
        esvaziar();
        Dialogs::Warning(QStringLiteral("Esse pedido não pertence a essa empresa !"));
        focarCampo("dbPedido");
        return false;
    }
    // Set before recarregar, which reads the number from here.
    PedidoSelecionado = pedido;
    recarregar();
    MostrarMenuRapido();
    return true;
}

// The toolbar's entry point: 2 new, 3 alter, 4 cancel the order, 5 save, 6 drop the edit. Other
// tags go straight to the base class.
void TLCT_VENDA::Manutencao(ClientDataSet &dados, int tag)
{
    switch (tag) {
    case 2:
        IncluirPedido();
        return;
    case 3:
        // An invoiced order is refused here, before the base class can put the row in edit.
        if (situacao() == QLatin1String("S")) {
            Dialogs::Information(QStringLiteral("O Pedido já foi Faturado !\nAlteração Negada !"));
            return;
        }
        CadastroBase::Manutencao(dados, tag);
        // The audit columns are stamped only if the base class really started the edit; otherwise
        // the stamp would be written to a row that is not open.
        if (editando())
            CarimbarAuditoria(dados);
        return;
    case 4:
        cancelar();
        return;
    case 5:
        if (!PermissaoAlterar())
            return;
        CadastroBase::Manutencao(dados, tag);
        return;
    case 6: {
        // The state from before is kept because the base class may leave the edit standing. The
        // items are undone only when the header was, so the two stay in step.
        const bool estava = editando();
        CadastroBase::Manutencao(dados, tag);
        if (estava && !editando()) {
            if (editandoDados(itens()))
                itens().Cancel();
            // After the row being typed is cancelled, this drops the changes already posted but
            // not yet sent to the database, deletions included. The stock returns noted for those
            // deletions go with them.
            itens().CancelUpdates();
            estornos_.clear();
            // A new order that was dropped leaves no row behind, so the item query and the
            // selected number are reset too.
            if (dados.IsEmpty())
                esvaziar();
        }
        return;
    }
    default:
        CadastroBase::Manutencao(dados, tag);
    }
}

// Checks that the codes on the header exist, in the order listed, and stops at the first one
// missing with the focus on its field. Adding a check means adding a row to the table, with the
// values in the order of the statement's parameters.
bool TLCT_VENDA::Validar()
{
    ClientDataSet &p = Dados();
    struct Verificacao {
        const char *sql;
        QVariantList chave;
        const char *mensagem;
        const char *controle;
    } verificacoes[] = {
        {"SELECT 1 FROM CLIENTE WHERE CLIENTE = :CLIENTE", {InteiroDaColuna(p, "CLIENTE")}, "Cliente não encontrado !!!",
         "dbCliente"},
        {"SELECT 1 FROM TRANSACAO WHERE EMPRESA = :EMPRESA AND TRANSACAO = :TRANSACAO",
         {EmpresaAtual, InteiroDaColuna(p, "TRANSACAO")}, "Transacão não encontrada !!!", "dbTransacao"},
        {"SELECT 1 FROM FORMAPGTO WHERE FORMAPGTO = :FORMAPGTO", {InteiroDaColuna(p, "FORMAPGTO")},
         "Plano de Pagamento não encontrado !!!", "dbPlano"},
        {"SELECT 1 FROM ESPECIE WHERE ESPECIE = :ESPECIE", {InteiroDaColuna(p, "ESPECIE")}, "Espécie não encontrada !!!",
         "dbEspecie"},
        {"SELECT 1 FROM VENDEDOR WHERE VENDEDOR = :VENDEDOR", {InteiroDaColuna(p, "VENDEDOR")}, "Vendedor não encontrado !!!",
         "dbVendedor"},
        {"SELECT 1 FROM TRANSPORTADOR WHERE TRANSPORTADOR = :TRANSPORTADOR", {InteiroDaColuna(p, "TRANSPORTADOR")},
         "Transportador não encontrado !!!", "dbTransportador"},
    };
    for (const Verificacao &v : verificacoes) {
        if (!existe(v.sql, v.chave)) {
            Dialogs::Information(QString::fromUtf8(v.mensagem));
            focarCampo(v.controle);
            return false;
        }
    }
    // the item being typed goes with the order
    if (editandoDados(itens()))
        itens().Post();
    return true;
}

// Warns about state registrations that fail ValidarIE but does not stop the save: a bad number
// matters when the electronic invoice is made.
void TLCT_VENDA::avisarInscricoes()
{
    ClientDataSet &p = Dados();
    const QString corrija = QStringLiteral("\nCorrija antes de gerar a nota fiscal eletrônica !!!");
    if (const auto c = linha("SELECT C.PESSOA, C.INSCRICAO, CI.UF FROM CLIENTE C LEFT JOIN CIDADE CI ON CI.CIDADE = "
                             "C.CIDADE WHERE C.CLIENTE = :CLIENTE",
                             {InteiroDaColuna(p, "CLIENTE")})) {
        const QString ie = emTexto((*c)[1]);
        // The customer's number is checked only for person type "J" and when it is filled in. The
        // state comes from the customer's city, so it is an empty text when the city is not found.
        if (emTexto((*c)[0]) == QLatin1String("J") && !ie.isEmpty() && !ValidarIE(ie, emTexto((*c)[2])))
            Dialogs::Warning(QStringLiteral("A Inscrição estadual do cliente esta errada !!!") + corrija);
    }
    if (const auto t = linha("SELECT INSCRICAO, UF FROM TRANSPORTADOR WHERE TRANSPORTADOR = :TRANSPORTADOR",
                             {InteiroDaColuna(p, "TRANSPORTADOR")})) {
        // No person type is tested for the carrier, and the state is on its own row.
        const QString ie = emTexto((*t)[0]);
        if (!ie.isEmpty() && !ValidarIE(ie, emTexto((*t)[1])))
            Dialogs::Warning(QStringLiteral("A Inscrição estadual do transportador esta errada !!!") + corrija);
    }
}

// Work that has to happen within the save's transaction around the header row: lock and re-read
// the order, return stock of deleted items, write the items. A new order has no stored row yet, so
// the lock is skipped for it.
void TLCT_VENDA::AntesDeGravar(Connection &c, ClientDataSet &dados, bool inserindo)
{
    if (!inserindo) {
        // the order row first (the lock order of every order operation), and
        // its situation read under that lock: an order approved, released or
        // cancelled by another workstation since it was read is not saved over
        LerSobTrava(c, dados, "UPDATE PEDIDO SET SITUACAO = SITUACAO WHERE EMPRESA = :EMPRESA AND PEDIDO = :NUMERO",
                    "SELECT SITUACAO FROM PEDIDO WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO", {"SITUACAO"});
    }
    // the items go in the order's transaction; a refused one undoes it all
    for (const auto &[produto, qtd] : estornos_)
        AtualizarEstoque(conexao(), EmpresaAtual, QStringLiteral("E"), produto, qtd, 0);
    // The totals are summed from the stored item rows, not from the grid, so these changes have to
    // be in the database before GravarTotalPedido runs.
    AplicarNaTransacao(itens(), QStringLiteral("A gravação dos itens foi recusada pelo banco de dados."));
}

void TLCT_VENDA::atualizarParametrosCliente(Connection &c)
{
    // a customer without a fiscal transaction takes the order's as its defaults
    ClientDataSet &p = Dados();
    ::Query q(&c);
    // The condition on TRANSACAO sits in the statement itself: for a customer that already has
    // one, no row matches and nothing is changed. No separate read is needed.
    q.setSQL(QStringLiteral("UPDATE CLIENTE SET TRANSACAO = :TRANSACAO, FORMAPGTO = :FORMAPGTO, ESPECIE = :ESPECIE, "
                            "VENDEDOR = :VENDEDOR, TRANSPORTADOR = :TRANSPORTADOR WHERE CLIENTE = :CLIENTE AND "
                            "COALESCE(TRANSACAO, 0) = 0"));
    q.setParam(QStringLiteral("TRANSACAO"), InteiroDaColuna(p, "TRANSACAO"));
    q.setParam(QStringLiteral("FORMAPGTO"), InteiroDaColuna(p, "FORMAPGTO"));
    q.setParam(QStringLiteral("ESPECIE"), InteiroDaColuna(p, "ESPECIE"));
    q.setParam(QStringLiteral("VENDEDOR"), InteiroDaColuna(p, "VENDEDOR"));
    q.setParam(QStringLiteral("TRANSPORTADOR"), InteiroDaColuna(p, "TRANSPORTADOR"));
    q.setParam(QStringLiteral("CLIENTE"), InteiroDaColuna(p, "CLIENTE"));
    ExecutarAguardando(q);
}

bool TLCT_VENDA::Grava()
{
    // Flushes the control being typed in, so its value is part of what gets saved.
    FieldDataLink::UpdateRecord(DATASOURCE);
    if (!editando())
        return false;
    // These warnings wait for the user, so they come before the transaction; inside it, the order
    // row would stay locked while a dialog is open.
    avisarInscricoes();
    const int pedido = pedidoAtual();
    std::optional<TotaisPedido> totais;
    const QTime inicio = QTime::currentTime();
    lblProcessamento->setText(QStringLiteral("Aguarde..."));
    // Painted at once, because the save keeps the event loop busy and the text would otherwise not
    // be seen.
    lblProcessamento->repaint();
    // one transaction with the totals and the customer's defaults
    const bool gravou = GravarNumaTransacao([&](Connection &c) {
        // Runs on the transaction's connection, so it sees the items just written and is undone
        // with them if the save fails. The result is kept for the message about a blocked order
        // below.
        totais = GravarTotalPedido(c, EmpresaAtual, pedido);
        atualizarParametrosCliente(c);
    });
    // After a failed save the edit and the pending stock returns are left as they are, so a second
    // attempt still includes them.
    if (!gravou) {
        lblProcessamento->clear();
        return false;
    }
    lblProcessamento->setText(TempoProcessamento(inicio, QTime::currentTime()));
    PedidoSelecionado = pedido;
    // Remembered before the list is emptied, since the message comes after the reload. The list
    // has to be emptied once saved, or the next save would return the same stock again.
    const bool estornou = !estornos_.empty();
    estornos_.clear();
    // The totals, situation and block reason were written by a statement that bypasses the
    // dataset; the reload brings them to the screen.
    recarregar();
    MostraUltimo();
    if (estornou)
        Dialogs::Information(QStringLiteral("Produto retornado para estoque !!!"));
    // An order that was not invoiced and came out of the calculation with a block reason is saved
    // all the same, and the user is told why it is held.
    if (totais && totais->situacao != QLatin1String("S") && !totais->motivoBloqueio.isEmpty())
        Dialogs::Information(totais->motivoBloqueio, QStringLiteral("Bloqueado"));
    MostrarMenuRapido();
    return true;
}

// Ctrl+T / Ctrl+C in the grid: the tax registers on the set of the current
// item (the company's state to the customer's, the order's transaction, the
// product's tax group); the key goes in the hand-over values the registers
// open on. The set register opens only on a set that exists.
void TLCT_VENDA::abrirTributacao(bool conjunto)
{
    ClientDataSet &p = Dados();
    if (!p.Active() || p.IsEmpty())
        return;
    bool existe = true;
    {
        // The block ends before a form or message is opened, so the waiting notice does not stay
        // up over it.
        AguardeProcessando aguarde;
        const int transacao = int(InteiroDaColuna(p, "TRANSACAO"));
        // 0 when there is no current item; the registers then open without a tax group to go by.
        const int grupo = itens().Active() && !itens().IsEmpty() ? int(InteiroDaColuna(itens(), "GT")) : 0;
        const EstadosDocumento uf = EstadosDaSaida(conexao(), EmpresaAtual, int(InteiroDaColuna(p, "CLIENTE")));
        TributacaoEmpresa = QString::number(EmpresaAtual);
        TributacaoTransacao = QString::number(transacao);
        TributacaoGrupo = QString::number(grupo);
        TributacaoUFOrigem = uf.origem.trimmed();
        TributacaoUFDestino = uf.destino.trimmed();
        // Looked up just for the set register. For the group register `existe` is not used.
        if (conjunto)
            existe = BuscarTributacao(conexao(), EmpresaAtual, transacao, grupo, uf.origem, uf.destino).has_value();
    }
    if (!conjunto)
        AbrirFormulario(QStringLiteral("TfrmCadGrupoTributacao"));
    else if (existe)
        AbrirFormulario(QStringLiteral("TfrmCadConjuntoTributacao"));
    else
        Dialogs::Information(QStringLiteral("Conjunto de tributação não encontrado !!!"));
    activateWindow();
}

// ---------------------------------------------------------------- header keys

bool TLCT_VENDA::enterCliente()
{
    // Enter on the customer: loads the customer's defaults into a new order and judges the credit.
    // False keeps the focus on the field. A credit problem does not return false: it marks the
    // order as blocked and lets the typing go on.
    ClientDataSet &p = Dados();
    const QString codigoTexto = qobject_cast<QLineEdit *>(controle(QStringLiteral("dbCliente")))->text().trimmed();
    if (codigoTexto.isEmpty()) {
        focarCampo("dbCliente");
        return false;
    }
    FieldDataLink::UpdateRecord(DATASOURCE);
    const long long cliente = codigoTexto.toLongLong();
    const auto c = linha("SELECT TRANSACAO, FORMAPGTO, ESPECIE, VENDEDOR, TRANSPORTADOR, BLOQUEADO, LIMITE FROM CLIENTE "
                         "WHERE CLIENTE = :CLIENTE",
                         {cliente});
    if (!c) {
        Dialogs::Warning(QStringLiteral("Atenção: Sem cadastro !!!"));
        focarCampo("dbCliente");
        return false;
    }
    // On a browsed order Enter just moves on; nothing below may write to the row.
    if (!editando())
        return true;
    // The defaults are copied into a new order only. When a stored order is altered, its own plan,
    // species and seller stand, even if the customer is changed.
    if (p.State() == DataSetState::Insert) {
        const char *colunas[] = {"TRANSACAO", "FORMAPGTO", "ESPECIE", "VENDEDOR"};
        for (int k = 0; k < 4; ++k)
            definir(p, colunas[k], (*c)[k]);
        // A customer without a carrier leaves the one NovoRegistro put in.
        if (!dbvalue::isNull((*c)[4]) && dbvalue::toInt((*c)[4]) != 0)
            definir(p, "TRANSPORTADOR", (*c)[4]);
    }
    // The notice of a blocked customer does not end the method; the credit check still follows.
    if (emTexto((*c)[5]) == QLatin1String("S"))
        AbrirFormulario(QStringLiteral("TfrmCliente_bloqueado"));
    const Decimal limite = dbvalue::isNull((*c)[6]) ? Decimal() : dbvalue::toDecimal((*c)[6]);
    // The default consumer stands for anonymous sales, so no credit is looked up for it and the
    // untouched result goes to AvaliarCliente together with this flag.
    const bool consumidor = cliente == parametrosEmpresa().consumidor;
    ResultadoValidarCliente credito;
    if (!consumidor)
        credito = ValidarCliente(conexao(), EmpresaAtual, int(cliente), limite, QDate::currentDate());
    // The verdict depends on the order's situation as well, so it is read before the lines below
    // may change it to "B".
    const BloqueioCliente b = AvaliarCliente(credito, limite, texto(p, "SITUACAO"), consumidor);
    if (!b.situacaoFinanceira.isEmpty())
        definir(p, "SITUACAO_FINANCEIRA", b.situacaoFinanceira);
    if (!b.motivo.isEmpty())
        definir(p, "BLOQUEIO_MOTIVO", b.motivo);
    if (b.bloquear)
        definir(p, "SITUACAO", QStringLiteral("B"));
    // The customer's statement is printed right after the restriction notice, so the clerk has the
    // open amounts at hand.
    if (b.alertaRestricao) {
        AbrirFormulario(QStringLiteral("TfrmRestricao_Financeira"));
        ImprimirExtratoCliente(conexao(), EmpresaAtual, int(cliente));
    }
    if (b.alertaLimite)
        AbrirFormulario(QStringLiteral("TfrmLimite"));
    return true;
}

// Enter on the seller. During an edit the seller's commission and price table replace the ones on
// the order, including values typed earlier, each time Enter is pressed here.
bool TLCT_VENDA::enterVendedor()
{
    ClientDataSet &p = Dados();
    FieldDataLink::UpdateRecord(DATASOURCE);
    const auto v = linha("SELECT COMISSAO, TABELA FROM VENDEDOR WHERE VENDEDOR = :VENDEDOR", {InteiroDaColuna(p, "VENDEDOR")});
    if (!v) {
        AbrirFormulario(QStringLiteral("TfrmRegistro_Inexistente"));
        focarCampo("dbVendedor");
        return false;
    }
    if (editando()) {
        definir(p, "COMISSAO", (*v)[0]);
        definir(p, "TABELA", (*v)[1]);
    }
    return true;
}

// Checks a code against its register. Table and column names cannot be bound as parameters, so
// they are placed in the text and must come from constants in this source; the code itself is
// bound.
bool TLCT_VENDA::enterCodigo(const char *tabela, const char *coluna, const QString &controleNome)
{
    FieldDataLink::UpdateRecord(DATASOURCE);
    const long long codigo = InteiroDaColuna(Dados(), coluna);
    // the names are this form's own constants
    const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :CODIGO").arg(QString::fromLatin1(tabela),
                                                                               QString::fromLatin1(coluna));
    ::Query q(&conexao());
    q.setSQL(sql);
    // 0 means nothing was typed and is refused without a query. The answer is false then, and the
    // focus returns to the field.
    if (codigo == 0 || !AbrirConsultaSQL(q, {codigo})) {
        AbrirFormulario(QStringLiteral("TfrmRegistro_Inexistente"));
        if (QWidget *w = controle(controleNome))
            w->setFocus();
        return false;
    }
    return true;
}

void TLCT_VENDA::enterComissao()
{
    if (!editando())
        return;
    // the items take the order's commission; nothing is asked or saved
    // before the last field (the save, F5, writes it with the order)
    FieldDataLink::UpdateRecord(DATASOURCE);
    const QVariant comissao = Dados().FieldByName(QStringLiteral("COMISSAO")).Value();
    ClientDataSet &i = itens();
    // An item still being typed is posted first, because moving through the rows needs it closed.
    if (editandoDados(i))
        i.Post();
    // The loop moves the dataset's cursor, so the position is kept and restored at the end. Record
    // numbers here start at 1, unlike the row indexes used with cell().
    const int atual = i.RecNo();
    for (int r = 1; r <= i.RecordCount(); ++r) {
        i.setRecNo(r);
        // Items that already have the commission are passed over, so they do not become changed
        // rows that the save has to write.
        if (i.FieldByName(QStringLiteral("COMISSAO")).AsString() ==
            Dados().FieldByName(QStringLiteral("COMISSAO")).AsString())
            continue;
        i.Edit();
        i.FieldByName(QStringLiteral("COMISSAO")).setValue(comissao);
        i.Post();
    }
    // With no items the position may not be a valid row, hence the range test.
    if (atual > 0 && atual <= i.RecordCount())
        i.setRecNo(atual);
}

// F1 on a header field: runs the search, writes the pick and then acts as if the user had pressed
// Enter on the field, so that its checks and defaults apply. The flags keep the Enter that closed
// the search from being handled a second time.
void TLCT_VENDA::buscarNoCabecalho(const QString &controleNome)
{
    const BuscaCampo *busca = nullptr;
    for (const BuscaCampo &b : Buscas)
        if (controleNome == QLatin1String(b.controle))
            busca = &b;
    // Fields without a search in the table do nothing.
    if (!busca)
        return;
    // While this is set, FormKeyDown takes an Enter as belonging to the search: it swallows it and
    // notes it in enterDaPesquisa_.
    pesquisando_ = true;
    enterDaPesquisa_ = false;
    // The flag has to come down on an exception too; left up, it would make the form swallow Enter
    // from then on.
    try {
        EscreverRespostaPesquisa(*this, QString::fromLatin1(busca->pesquisa), QString::fromLatin1(busca->coluna),
                                 busca->somenteEscolha);
    } catch (...) {
        pesquisando_ = false;
        throw;
    }
    pesquisando_ = false;
    const bool escolheu = !RespostaPesquisa().isEmpty();
    if (!escolheu)
        return;
    if (!enterDaPesquisa_) {
        // the search's Enter is still queued: it is taken here, once
        engolirEnter_ = true;
        // Runs when control is back in the event loop. It lowers the flag in case no leftover
        // Enter came, so that the user's next real one is not lost.
        QTimer::singleShot(0, this, [this] { engolirEnter_ = false; });
    }
    if (QWidget *w = controle(controleNome))
        w->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The flag is lowered around the call, or FormKeyDown would swallow this made-up Enter instead
    // of the leftover one. Its earlier value is put back afterwards.
    const bool engolir = engolirEnter_;
    engolirEnter_ = false;
    FormKeyDown(&enter);
    engolirEnter_ = engolir;
}

void TLCT_VENDA::buscarAnotacao()
{
    if (!editando())
        return;
    const QString codigo = ::AbrirPesquisa(QStringLiteral("TPESQUISA_MENSAGEM"));
    activateWindow();
    // The edit is tested again because the search window ran in between.
    if (codigo.isEmpty() || !editando())
        return;
    // The message's text replaces the whole note, not just the part at the cursor.
    if (const auto m = linha("SELECT TEXTO FROM MENSAGEM WHERE MENSAGEM = :MENSAGEM", {codigo.toLongLong()}))
        Dados().FieldByName(QStringLiteral("ANOTACAO")).setAsString(emTexto((*m)[0]));
}

// Sends a key to its step, in an order that matters: form-wide keys, then the grid's, then the
// header's. True means the key was dealt with. A key returned as false stays with the widget that
// has the focus.
bool TLCT_VENDA::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    const QString foco = w ? w->objectName() : QString();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    // A cell's editor is a child of the grid, so typing inside a cell counts as being in the grid.
    const bool naGrade = w && (w == dbgITEM || dbgITEM->isAncestorOf(w));

    if (e->key() == Qt::Key_F8) {
        PedidoSelecionado = pedidoAtual();
        AbrirFormulario(QStringLiteral("TfrmBaixa_Pedido"));
        return true;
    }
    if (e->key() == Qt::Key_F7) {
        AbrirFormulario(QStringLiteral("TfrmConsultaFichaComando"));
        return true;
    }
    if (ctrl && e->key() == Qt::Key_U) {
        ImprimirViabilidadeVenda(conexao(), EmpresaAtual, pedidoAtual());
        return true;
    }
    if (naGrade) {
        switch (e->key()) {
        case Qt::Key_F1:
            // F1 depends on the column: the product column opens the product search, the brand
            // column the box quantity dialog, the latter only during an edit.
            if (dbgITEM->campoAtual() == QLatin1String("PRODUTO"))
                buscarProdutoNaGrade();
            else if (dbgITEM->campoAtual() == QLatin1String("MARCA") && editando())
                quantidadePorCaixa();
            return true;
        case Qt::Key_F11:
            if (itens().Active() && !itens().IsEmpty()) {
                ProdutoSelecionado = int(InteiroDaColuna(itens(), "PRODUTO"));
                AbrirFormulario(QStringLiteral("TfrmCadProduto_Simples"));
            }
            return true;
        case Qt::Key_Escape:
            if (dbgITEM->editandoCelula())
                return false; // the cell's editor drops what was typed
            focarCampo("dbPedido");
            return true;
        case Qt::Key_Insert:
            IncluirProduto();
            return true;
        // Just the plus of the numeric keypad adds an item; the one on the main keyboard can be
        // typed into a cell.
        case Qt::Key_Plus:
            if (e->modifiers() & Qt::KeypadModifier) {
                IncluirProduto();
                return true;
            }
            return false;
        case Qt::Key_Delete:
            // While a cell is being edited, Delete removes text and not the item.
            if (!dbgITEM->editandoCelula()) {
                ExcluirProduto();
                return true;
            }
            return false;
        default:
            break;
        }
        if (ctrl && e->key() == Qt::Key_R) {
            PedidoSelecionado = pedidoAtual();
            AbrirFormulario(QStringLiteral("TfrmPedidoRastreamento"));
            return true;
        }
        if (ctrl && (e->key() == Qt::Key_T || e->key() == Qt::Key_C)) {
            // Ctrl+T asks for the tax set, Ctrl+C for the tax group.
            abrirTributacao(e->key() == Qt::Key_T);
            return true;
        }
        return false; // the grid keeps its keys (Enter, arrows, typing)
    }
    // The same keys mean the tax group inside the grid, so this test must stay below the grid's
    // block, which has returned by now.
    if (ctrl && e->key() == Qt::Key_C) {
        PedidoSelecionado = pedidoAtual();
        AbrirFormulario(QStringLiteral("TFrmConferenciaPedido"));
        return true;
    }
    if (e->key() == Qt::Key_F1) {
        if (editando()) {
            if (foco == QLatin1String("dbAnotacao"))
                buscarAnotacao();
            else
                buscarNoCabecalho(foco);
        }
        return true;
    }
    if (enter && pesquisando_) {
        enterDaPesquisa_ = true; // the pick's own Enter: the field goes on once the pick is written
        return true;
    }
    // The leftover Enter of a search is used up here, once. This has to come before the field
    // steps, which would otherwise run twice for one pick.
    if (enter && engolirEnter_) {
        engolirEnter_ = false;
        return true;
    }
    if (enter) {
        if (foco == QLatin1String("dbPedido")) {
            // On an order just started the number is already drawn, so Enter moves to the next
            // field instead of looking the number up.
            if (Dados().State() == DataSetState::Insert && novoPedido_)
                return CadastroBase::FormKeyDown(e);
            // a number typed over the order on show names the one to open
            const int numero = NumeroDigitado(dbPedido);
            if (editando())
                Dados().Cancel();
            // The open edit was cancelled just before, since AbrirPedido refills the dataset.
            AbrirPedido(numero);
            return true;
        }
        if (foco == QLatin1String("dbCliente")) {
            // A refused code ends the key here, so the focus does not move on. An accepted one
            // falls through to the base class below.
            if (!enterCliente())
                return true;
        } else if (foco == QLatin1String("dbVendedor")) {
            if (!enterVendedor())
                return true;
        } else if (foco == QLatin1String("dbEspecie")) {
            if (!enterCodigo("ESPECIE", "ESPECIE", foco))
                return true;
        } else if (foco == QLatin1String("dbPlano")) {
            if (!enterCodigo("FORMAPGTO", "FORMAPGTO", foco))
                return true;
        } else if (foco == QLatin1String("dbComissaoPedido")) {
            enterComissao();
        } else if (foco == QLatin1String("dbTabelaPreco")) {
            FieldDataLink::UpdateRecord(DATASOURCE);
            // The last header field leads into the grid: a new order without items gets its first
            // row right away, any other just gets the focus on the product column.
            if (Dados().State() == DataSetState::Insert && itens().IsEmpty())
                IncluirProduto();
            else
                dbgITEM->focarCampo(QStringLiteral("PRODUTO"));
            return true;
        }
    }
    if (foco == QLatin1String("dbAnotacao") &&
        (enter || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down))
        return false; // the memo keeps its keys
    return CadastroBase::FormKeyDown(e);
}

// ---------------------------------------------------------------- items

bool TLCT_VENDA::IncluirProduto()
{
    // Refuses an invoiced order before looking at the edit state, so the user is not told to click
    // "alter" on an order that cannot be altered.
    if (situacao() == QLatin1String("S")) {
        Dialogs::Information(QStringLiteral("Esse Pedido Já foi faturado !!!"));
        return false;
    }
    if (!editando()) {
        Dialogs::Information(QStringLiteral("Atenção: O Pedido não esta em modo de edição !\nClique no botão alterar."));
        return false;
    }
    ClientDataSet &i = itens();
    // The cell's editor is closed before the row is posted, so that what was typed in it belongs
    // to the old row and does not land in the new one.
    dbgITEM->fecharEditor();
    if (editandoDados(i))
        i.Post();
    std::vector<int> numeros;
    for (int r = 0; r < i.RecordCount(); ++r)
        numeros.push_back(int(dbvalue::toInt(i.cell(r, i.FieldByName(QStringLiteral("ITEM")).index()))));
    // ProximoItem gets the numbers in ascending order, whatever order the rows stand in.
    std::sort(numeros.begin(), numeros.end());
    i.Append();
    definir(i, "EMPRESA", EmpresaAtual);
    definir(i, "PEDIDO", pedidoAtual());
    definir(i, "ITEM", ProximoItem(numeros));
    for (const char *c : {"DESCONTO", "DESCONTO_PERCENTUAL", "VALOR", "CUSTO"})
        i.FieldByName(QString::fromLatin1(c)).setAsDecimal(Decimal());
    // One unit is the starting quantity, while amounts start at zero so that sums over the row
    // meet no null.
    i.FieldByName(QStringLiteral("QTD")).setAsDecimal(Decimal(1));
    definir(i, "PROMOCAO", QStringLiteral("N"));
    definir(i, "CONFERENCIA", QStringLiteral("N"));
    // The product is left null on purpose: produtoNaGrade asks for it when Enter is pressed on the
    // empty cell.
    i.FieldByName(QStringLiteral("PRODUTO")).Clear();
    dbgITEM->focarCampo(QStringLiteral("PRODUTO"));
    return true;
}

void TLCT_VENDA::ExcluirProduto()
{
    ClientDataSet &i = itens();
    // A row being inserted can be dropped even when the dataset still counts as empty.
    if (!editando() || !i.Active() || (i.IsEmpty() && i.State() != DataSetState::Insert))
        return;
    const bool aprovado = situacao() == QLatin1String("S");
    // Only a user with the super flag may take an item off an invoiced order; such a deletion also
    // returns stock.
    if (aprovado && UsuarioSuper != QLatin1String("S")) {
        Dialogs::Information(QStringLiteral("Esse pedido já foi faturado !!!"));
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Confirma a exclusão do item !")))
        return;
    // A row that was never posted is simply cancelled; there is nothing stored and no stock to
    // return.
    if (i.State() == DataSetState::Insert) {
        i.Cancel();
        return;
    }
    // the stock of an approved order's item comes back with the save that
    // removes the row, in its transaction
    if (aprovado)
        estornos_.emplace_back(int(InteiroDaColuna(i, "PRODUTO")), DecimalDaColuna(i, "QTD"));
    i.Delete();
}

// Reads the product of the current item with the price of the order's price table. No value comes
// back when the product is empty or is not found, so callers test it before using the rules.
std::optional<ProdutoLido> TLCT_VENDA::produtoDoItem()
{
    const long long produto = InteiroDaColuna(itens(), "PRODUTO");
    if (produto == 0)
        return std::nullopt;
    return LerProdutoDoPedido(conexao(), EmpresaAtual, int(produto), Dados().FieldByName(QStringLiteral("TABELA")).Value());
}

// Enter on the product cell: checks the code, refuses one already on another item and otherwise
// fills the row from the product and goes to the quantity. The three refusals keep the focus on
// the product.
void TLCT_VENDA::produtoNaGrade()
{
    ClientDataSet &i = itens();
    if (i.FieldByName(QStringLiteral("PRODUTO")).IsNull() || InteiroDaColuna(i, "PRODUTO") == 0) {
        Dialogs::Warning(QStringLiteral("Atenção: Informe o código do produto !"));
        dbgITEM->focarCampo(QStringLiteral("PRODUTO"));
        return;
    }
    const std::optional<ProdutoLido> p = produtoDoItem();
    if (!p) {
        Dialogs::Warning(QStringLiteral("Produto não cadastrado !"));
        dbgITEM->focarCampo(QStringLiteral("PRODUTO"));
        return;
    }
    const int atual = int(InteiroDaColuna(i, "ITEM"));
    const int produto = int(InteiroDaColuna(i, "PRODUTO"));
    const std::vector<std::pair<int, int>> lista = ProdutosDosOutrosItens(i);
    // The answer is the number of the other item holding the product, or 0 for none. The current
    // item's number is passed in so that the row is not taken for its own duplicate.
    if (const int outro = ItemComProduto(lista, produto, atual)) {
        Dialogs::Warning(TextoProdutoRepetido(outro, p->descricao));
        ValoresItem v = ValoresDoItem(i);
        v.valor = Decimal(); // the new item keeps the product with price 0
        EscreverValoresItem(i, v);
        dbgITEM->focarCampo(QStringLiteral("PRODUTO"));
        return;
    }
    // Replaces the row's values with the ones derived from the product, so a price typed before
    // Enter on this cell does not survive.
    EscreverValoresItem(i, ItemDoProdutoNaGrade(p->regras));
    dbgITEM->focarCampo(QStringLiteral("QTD"));
}

void TLCT_VENDA::EnterNaGrade(const QString &campoNome)
{
    ClientDataSet &i = itens();
    // Item number 0 means no real row is under the cursor.
    if (!i.Active() || (i.IsEmpty() && i.State() != DataSetState::Insert) || InteiroDaColuna(i, "ITEM") == 0)
        return;
    // The path Enter takes through the columns. Changing the grid's columns without changing this
    // list breaks the walk.
    static const QStringList ordem = {QStringLiteral("ITEM"),     QStringLiteral("PRODUTO"),
                                      QStringLiteral("DESCRICAO"), QStringLiteral("MEDIDA"),
                                      QStringLiteral("MARCA"),    QStringLiteral("QTD"),
                                      QStringLiteral("VALOR"),    QStringLiteral("DESCONTO_PERCENTUAL"),
                                      QStringLiteral("DESCONTO"), QStringLiteral("VALOR_COM_DESCONTO"),
                                      QStringLiteral("TOTAL"),    QStringLiteral("COMISSAO")};
    if (campoNome == QLatin1String("PRODUTO")) {
        produtoNaGrade();
        return;
    }
    // Recalculates the row from the column just typed, so that price, percentage and discount
    // agree. The helpers change `v` in memory, and EscreverValoresItem puts it on the row.
    if (editandoDados(i) || editando()) {
        const std::optional<ProdutoLido> p = produtoDoItem();
        const Decimal tabela = p ? p->regras.precoTabela : Decimal();
        ValoresItem v = ValoresDoItem(i);
        if (campoNome == QLatin1String("VALOR") && v.valor > Decimal()) {
            const AvisoPreco aviso = PrecoDigitadoNaGrade(v, tabela, p ? p->regras.descontoPermitido : Decimal());
            // Without a sale price to compare with, the focus stays on the price and the derived
            // values are not written.
            if (aviso == AvisoPreco::SemPrecoVenda) {
                Dialogs::Warning(TextoAvisoPreco(aviso, Decimal()));
                dbgITEM->focarCampo(campoNome);
                return;
            }
            EscreverValoresItem(i, v);
            // A discount above the permitted one is written and then warned about: it is not
            // refused at this point.
            if (aviso == AvisoPreco::DescontoNaoPermitido)
                Dialogs::Warning(TextoAvisoPreco(aviso, p->regras.descontoPermitido));
        } else if (campoNome == QLatin1String("DESCONTO_PERCENTUAL")) {
            PercentualDigitadoNaGrade(v, tabela);
            EscreverValoresItem(i, v);
        } else if (campoNome == QLatin1String("DESCONTO")) {
            DescontoDigitadoNaGrade(v, tabela);
            EscreverValoresItem(i, v);
        }
    }
    const int k = ordem.indexOf(campoNome);
    // From QTD, at position 5, Enter goes to VALOR at 6. From COMISSAO, the last, or from a column
    // not in the list, it goes back to ITEM.
    dbgITEM->focarCampo(k < 0 || k + 1 >= ordem.size() ? ordem.front() : ordem[k + 1]);
}

void TLCT_VENDA::buscarProdutoNaGrade()
{
    ClientDataSet &i = itens();
    if (!editando() || !editandoDados(i) || InteiroDaColuna(i, "ITEM") == 0)
        return;
    // Closed before the search, so an open editor cannot write its old text over the pick
    // afterwards.
    dbgITEM->fecharEditor();
    const QString codigo = ::AbrirPesquisa(QStringLiteral("TPESQUISA_PRODUTO"));
    activateWindow();
    dbgITEM->focarCampo(QStringLiteral("PRODUTO"));
    // The row may have left the edit state while the search was open, so this is tested again
    // before writing.
    if (codigo.isEmpty() || !editandoDados(i))
        return;
    // Only the code is written. Description and price follow when Enter is pressed on the cell,
    // through produtoNaGrade.
    i.FieldByName(QStringLiteral("PRODUTO")).setAsInteger(codigo.toLongLong());
}

void TLCT_VENDA::quantidadePorCaixa()
{
    ClientDataSet &i = itens();
    if (!i.Active() || (i.IsEmpty() && i.State() != DataSetState::Insert))
        return;
    const std::optional<ProdutoLido> p = produtoDoItem();
    TPRODUTO_UNIDADE dialogo(this);
    // An unknown product opens the dialog with zero units per box.
    dialogo.UnidadesPorCaixa = p ? p->unidadesPorCaixa : Decimal();
    const int resultado = dialogo.ShowModal();
    activateWindow();
    if (resultado == mrOk && dialogo.Resultado) {
        // A row already in edit or insert takes the values as it is; a browsed one has to be
        // opened first.
        if (i.State() == DataSetState::Browse)
            i.Edit();
        i.FieldByName(QStringLiteral("VALOR")).setAsDecimal(dialogo.Resultado->valorUnitario);
        i.FieldByName(QStringLiteral("QTD")).setAsDecimal(dialogo.Resultado->unidades);
    }
}

void TLCT_VENDA::abrirFormularioItem()
{
    ClientDataSet &i = itens();
    if (!editando() || !i.Active() || (i.IsEmpty() && i.State() != DataSetState::Insert))
        return;
    TLCT_VENDA_ITEM f(this);
    f.ShowModal();
    activateWindow();
    dbgITEM->setFocus();
}

// ---------------------------------------------------------------- quick menu

void TLCT_VENDA::mostrarResultado(const QStringList &mensagem, const QStringList &avisos)
{
    // The message lines share one dialog, while the notices get a dialog apiece, after it.
    if (!mensagem.isEmpty())
        Dialogs::Information(mensagem.join(QLatin1Char('\n')));
    for (const QString &a : avisos)
        Dialogs::Information(a);
}

// Releases a blocked order. It is used from the menu and from aprovar(), which goes on only if the
// answer is true.
bool TLCT_VENDA::liberar()
{
    const int pedido = pedidoAtual();
    if (pedido == 0 || editando())
        return false;
    if (situacao() == QLatin1String("S")) {
        Dialogs::Information(QStringLiteral("Pedido já faturado !"), QStringLiteral("Atenção..."));
        return false;
    }
    if (!Dialogs::Confirm(PerguntaLiberacao(texto(Dados(), "BLOQUEIO_MOTIVO")).join(QLatin1Char('\n'))))
        return false;
    AutorizacaoPedido a = quem();
    // A supervisor passes directly. Another user needs the right to release orders and, on top of
    // it, a release confirmed in the dialog; the first is tested before asking for the second.
    if (!a.supervisor) {
        if (!a.liberarPedido) {
            Dialogs::Information(QStringLiteral("Acesso Negado !"));
            return false;
        }
        if (!pedirLiberacao())
            return false;
        // Read again because the dialog may have changed the rights Liberacao looks at.
        a = quem();
    }
    const ResultadoPedido r = Liberacao(conexao(), EmpresaAtual, pedido, a, QDate::currentDate());
    // Reloaded whatever the outcome: on a refusal the stored order may differ from the one on
    // screen.
    recarregar();
    mostrarResultado(r.mensagem, r.avisos);
    if (r.ok)
        dbgITEM->setFocus();
    return r.ok;
}

// Invoices the order on screen. A blocked order gets one chance to be released and is then tried a
// second time; a refusal for another reason is just shown.
void TLCT_VENDA::aprovar()
{
    const int pedido = pedidoAtual();
    if (pedido == 0 || editando())
        return;
    if (ConferenciaPendente(conexao(), EmpresaAtual, pedido)) {
        // Accepting opens the checking form and then ends here. The user starts the invoicing
        // again once the check is done.
        if (Dialogs::Confirm(QStringLiteral("Atenção: ") + UsuarioAtual +
                             QStringLiteral(", Você deve fazer a conferência do pedido !\nDeseja fazer agora ?")))
            AbrirFormulario(QStringLiteral("TFrmConferenciaPedido"));
        return;
    }
    ResultadoPedido r = Faturar(conexao(), EmpresaAtual, pedido, quem(), QDate::currentDate());
    if (r.recusa == RecusaPedido::Bloqueado) {
        // The reason is taken from the row on screen, before the reload further down.
        Dialogs::Information(texto(Dados(), "BLOQUEIO_MOTIVO"), QStringLiteral("Bloqueado"));
        if (!liberar())
            return;
        r = Faturar(conexao(), EmpresaAtual, pedido, quem(), QDate::currentDate());
    }
    recarregar();
    // A success without a text of its own gets a standard one, so that the user sees a
    // confirmation.
    if (r.ok && r.mensagem.isEmpty())
        r.mensagem = {QStringLiteral("Pedido %1 aprovado !!!").arg(pedido)};
    mostrarResultado(r.mensagem, r.avisos);
    // The down payment still to be received is asked for only after the invoicing has succeeded
    // and been shown.
    if (r.ok && r.entradaPendente)
        AbrirFormulario(QStringLiteral("TfrmEntrada_Pedido"));
    MostrarMenuRapido();
}

void TLCT_VENDA::devolver()
{
    const int pedido = pedidoAtual();
    if (pedido == 0 || editando())
        return;
    // "D" marks an order already returned; a second return is stopped here.
    if (situacao() == QLatin1String("D")) {
        Dialogs::Information(QStringLiteral("Esse pedido já foi devolvido !!!"));
        return;
    }
    AutorizacaoPedido a = quem();
    // Unlike a release or a cancellation, a return offers no supervisor dialog: the signed-in user
    // must have the rights.
    if (!a.supervisor) {
        Dialogs::Information(
            QStringLiteral("Atenção: Somente usuário com perfil de supervisor poderá realizar esse procedimento !"));
        return;
    }
    if (!Dialogs::Confirm(PerguntaDevolucao().join(QLatin1Char('\n'))))
        return;
    const ResultadoPedido r = Devolucao(conexao(), EmpresaAtual, pedido, a, QDate::currentDate());
    recarregar();
    mostrarResultado(r.mensagem, r.avisos);
    MostrarMenuRapido();
}

// The decision is left to Condicional. The order is reloaded before the message, so the screen
// already shows the outcome.
void TLCT_VENDA::condicional()
{
    const int pedido = pedidoAtual();
    if (pedido == 0 || editando())
        return;
    const ResultadoPedido r = Condicional(conexao(), EmpresaAtual, pedido, quem());
    recarregar();
    mostrarResultado(r.mensagem, r.avisos);
}

void TLCT_VENDA::bloquear()
{
    const int pedido = pedidoAtual();
    if (pedido == 0 || editando())
        return;
    const ResultadoPedido r = BloquearPedido(conexao(), EmpresaAtual, pedido, quem());
    // After a successful block the order leaves the screen; on a refusal it stays and is read
    // again.
    if (r.ok)
        esvaziar();
    else
        recarregar();
    mostrarResultado(r.mensagem, r.avisos);
}

// Cancels the stored order, asking for supervisor rights first, then for a confirmation. The
// rights come from the user's flag or from a release given in the dialog.
void TLCT_VENDA::cancelar()
{
    const int pedido = pedidoAtual();
    if (pedido == 0 || editando())
        return;
    // supervisor rights: the flag, or a supervisor's release given now for
    // this one cancellation (the module's SUPER right after the dialog does too)
    bool autorizadoAgora = false;
    if (UsuarioSuper != QLatin1String("S")) {
        bool superAutorizador = false;
        pedirLiberacao(&superAutorizador);
        // What counts is the right of whoever authorised, not merely that the dialog was accepted:
        // a release by someone without supervisor rights ends here unless the module's own flag is
        // set.
        if (!superAutorizador && !superModulo()) {
            LiberadoSupervisor = false;
            return;
        }
        autorizadoAgora = superAutorizador;
    }
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Exclusão do Pedido ?"))) {
        // The release is withdrawn when the user backs out, so it does not carry over to another
        // action.
        LiberadoSupervisor = false;
        return;
    }
    AutorizacaoPedido a = quem(); // the clerk signs the cancellation
    // The copy of the rights is raised, not the user's own, so the extra right ends with this
    // method.
    if (autorizadoAgora)
        a.supervisor = true; // for this action only
    const ResultadoPedido r = CancelarPedido(conexao(), EmpresaAtual, pedido, a, QDate::currentDate());
    mostrarResultado(r.mensagem, r.avisos);
    if (r.ok)
        esvaziar();
    else
        recarregar();
    focarCampo("dbPedido");
}

void TLCT_VENDA::gerarProposta()
{
    const int pedido = pedidoAtual();
    if (pedido == 0 || editando())
        return;
    // The situation read here is used twice: for the refusals below and as the condition of the
    // update, so both speak of the same state.
    const QString s = situacao();
    if (s == QLatin1String("S")) {
        Dialogs::Information(QStringLiteral("Esse pedido já foi faturado !!!"));
        return;
    }
    if (s == QLatin1String("B")) {
        Dialogs::Information(QStringLiteral("Esse pedido esta bloqueado !!!"));
        return;
    }
    if (s == QLatin1String("E")) {
        Dialogs::Information(QStringLiteral("Esse pedido esta cancelado !!!"));
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Confirma a geração da proposta ?")))
        return;
    {
        // The transaction has a block of its own, so it is over before the reload and the final
        // message.
        TransactionScope tx(conexao());
        ::Query q(&conexao());
        // guarded by the situation read, so a change made elsewhere meanwhile is not overwritten
        q.setSQL(QStringLiteral("UPDATE PEDIDO SET SITUACAO = 'P' WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO AND "
                                "SITUACAO = :SITUACAO"));
        q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        q.setParam(QStringLiteral("PEDIDO"), pedido);
        q.setParam(QStringLiteral("SITUACAO"), s);
        // The row count tells whether the guard matched. If the screen shows "N" and another
        // workstation has set "B", the condition finds no row, the count is 0 and the order stays
        // blocked.
        const int linhas = q.ExecSQL();
        tx.commit();
        // Nothing was changed, so the current order is read and the user is told that someone else
        // altered it.
        if (linhas == 0) {
            recarregar();
            Dialogs::Error(RegistroAlteradoPorOutroUsuario().message());
            return;
        }
    }
    recarregar();
    Dialogs::Information(QStringLiteral("Concluído !!!"));
}

void TLCT_VENDA::abrirFinanceiro()
{
    const int pedido = pedidoAtual();
    if (pedido == 0 || editando())
        return;
    // 0 means the order has no receivable yet; the user is then offered to create it.
    int receber = ReceberDoPedido(conexao(), EmpresaAtual, pedido);
    if (receber == 0) {
        Dialogs::Information(QStringLiteral("Atenção: Lançamento Financeiro Não Encontrado !!!"));
        if (!Dialogs::Confirm(QStringLiteral("Deseja gerar agora ?")))
            return;
        const ResultadoPedido r = GerarContasReceber(conexao(), EmpresaAtual, pedido, quem(), QDate::currentDate());
        mostrarResultado(r.mensagem, r.avisos);
        receber = r.receber;
        // Both are tested: without a receivable number there is nothing to open the register on.
        if (!r.ok || receber == 0)
            return;
    }
    // The receivables form takes its record from this global, so it is set before the form opens,
    // and the form opens only for a user with access to its menu entry.
    ReceberSelecionado = receber;
    if (AcessoMenu(QStringLiteral("MNURECEBERLANCAMENTODETITULOS")))
        AbrirFormulario(QStringLiteral("TLCT_RECEBER"));
}

void TLCT_VENDA::cmdNFCeClick()
{
    // Uses the registered receipt step when there is one and the general form otherwise, as the
    // NFe action does. With a step but no order on screen, just the focus moves.
    if (!AcoesNotaDoPedido().nfce) {
        AbrirFormulario(QStringLiteral("TfrmNFCe"));
        return;
    }
    if (Dados().Active() && !Dados().IsEmpty())
        AcoesNotaDoPedido().nfce(pedidoAtual());
    if (dbPedido)
        dbPedido->setFocus();
}

// One shared set of steps, created at the first call and returned by reference, so what is
// registered through it is seen by this form. A step nobody has set tests as false, and the
// callers then fall back to opening a form.
AcoesNotaPedido &AcoesNotaDoPedido()
{
    static AcoesNotaPedido acoes;
    return acoes;
}
