#include "checkout_form.h"

#include "checkout_customer_dialog.h"
#include "checkout_order_print.h"

#include "products/product_register.h"

#include "core/access/form_launcher.h"
#include "core/data/dberror.h"
#include "core/encoding/ini_file.h"
#include "core/kernel/error_handler.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/ui/dialogs.h"
#include "core/utils/conversion_error.h"
#include "core/utils/number_routines.h"

#include <QAction>
#include <QDate>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QTime>
#include <QVBoxLayout>

namespace
{

const QString kSemPedido = QStringLiteral("Atenção: Pressione. F2 para abrir um novo pedido ! ");
const QString kNaoLocalizado = QStringLiteral("Registro não localizado !!!");
const QString kEstoqueInsuficiente = QStringLiteral("Atenção: Estoque Insuficiente !!!");
const QString kListaCheia = QStringLiteral("Atenção: O pedido já tem %1 itens, o máximo do check out.\n"
                                           "Feche este pedido e abra um novo para os demais itens.");

QString dinheiro(const Decimal &v) { return FormatFloat(QStringLiteral("##,##0.00"), v); }

QString mensagemDoErro()
{
    return TTrataErro::Traduzir(std::current_exception()).texto;
}

QLabel *painel(QWidget *pai, const char *nome, const QString &texto = QString())
{
    auto *l = ComNome(new QLabel(texto, pai), nome);
    l->setFrameShape(QFrame::Panel);
    return l;
}

} // namespace

TfrmCheckOut::TfrmCheckOut(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmCheckOut"));
    setCaption(QStringLiteral("Check Out"));
    setKeyPreview(true);
    setWindowState(Qt::WindowMaximized);

    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    raiz->addLayout(topo);
    auto *campos = new QGridLayout;
    topo->addLayout(campos, 3);
    const auto rotulo = [&](int linha, const QString &texto) { campos->addWidget(new QLabel(texto, this), linha, 0); };
    rotulo(0, QStringLiteral("Código de Barras"));
    txtCodigoBarras = ComNome(new QLineEdit(this), "txtCodigoBarras");
    txtCodigoBarras->setMaxLength(13);
    campos->addWidget(txtCodigoBarras, 0, 1);
    rotulo(1, QStringLiteral("Descrição"));
    lblDescricao = painel(this, "lblDescricao");
    campos->addWidget(lblDescricao, 1, 1, 1, 3);
    rotulo(2, QStringLiteral("Estoque"));
    lblEstoque = painel(this, "lblEstoque");
    campos->addWidget(lblEstoque, 2, 1);
    rotulo(3, QStringLiteral("Lote"));
    txtLote = ComNome(new QLineEdit(this), "txtLote");
    txtLote->setMaxLength(20);
    campos->addWidget(txtLote, 3, 1);
    rotulo(4, QStringLiteral("Quantidade"));
    txtQuantidade = ComNome(new QLineEdit(this), "txtQuantidade");
    campos->addWidget(txtQuantidade, 4, 1);
    rotulo(5, QStringLiteral("Valor"));
    txtValor = ComNome(new QLineEdit(this), "txtValor");
    campos->addWidget(txtValor, 5, 1);
    rotulo(6, QStringLiteral("Desconto"));
    txtDesconto = ComNome(new QLineEdit(this), "txtDesconto");
    campos->addWidget(txtDesconto, 6, 1);
    rotulo(7, QStringLiteral("Total"));
    lblTotalItem = painel(this, "lblTotalItem", QStringLiteral("0.00"));
    campos->addWidget(lblTotalItem, 7, 1);

    auto *lado = new QVBoxLayout;
    topo->addLayout(lado, 1);
    btnPedido = BotaoForm(this, "btnPedido", QStringLiteral("0000000"));
    btnPedido->setFocusPolicy(Qt::NoFocus);
    btnPedido->setToolTip(QStringLiteral("Abrir o pedido [F9]"));
    lado->addWidget(btnPedido);
    lblSituacao = ComNome(new QLabel(QStringLiteral("Liberado"), this), "lblSituacao");
    lado->addWidget(lblSituacao);
    imgFoto = ComNome(new QLabel(this), "imgFoto");
    imgFoto->setMinimumSize(160, 160);
    imgFoto->setScaledContents(true);
    lado->addWidget(imgFoto);

    auto *cabecalho = ComNome(new QLabel(QStringLiteral("Item Quantidade Medida Descrição da Mercadoria"
                                                        "                 Valor Unitário Desconto Total"),
                                         this),
                              "pnlCabecalho");
    raiz->addWidget(cabecalho);
    lstItens = ComNome(new QListWidget(this), "lstItens");
    lstItens->setSortingEnabled(true);
    lstItens->setFont(QFont(QStringLiteral("Courier New")));
    raiz->addWidget(lstItens, 1);

    auto *totais = new QHBoxLayout;
    raiz->addLayout(totais);
    totais->addWidget(new QLabel(QStringLiteral("Total sem desconto R$:"), this));
    pnlTotalSemDesconto = painel(this, "pnlTotalSemDesconto", dinheiro(Decimal()));
    totais->addWidget(pnlTotalSemDesconto);
    totais->addWidget(new QLabel(QStringLiteral("Total com desconto R$:"), this));
    pnlTotalComDesconto = painel(this, "pnlTotalComDesconto", dinheiro(Decimal()));
    totais->addWidget(pnlTotalComDesconto);

    StatusBar1 = ComNome(new QStatusBar(this), "StatusBar1");
    const QString dicas[] = {QStringLiteral("Dia ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                             QStringLiteral("F2 - Novo"), QStringLiteral("F5 - Finalizar")};
    int n = 0;
    for (const QString &d : dicas)
        StatusBar1->addWidget(ComNome(new QLabel(d, StatusBar1), QStringLiteral("SB_Panel%1").arg(n++).toLatin1().constData()));
    raiz->addWidget(StatusBar1);

    // the actions: their keys are read by FormKeyDown
    const auto acao = [&](const char *nome, const QString &texto, const QKeySequence &tecla) {
        auto *a = ComNome(new QAction(texto, this), nome);
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        return a;
    };
    acNovo = acao("acNovo", QStringLiteral("&Novo"), QKeySequence(Qt::Key_F2));
    acFinalizar = acao("acFinalizar", QStringLiteral("&Finalizar"), QKeySequence(Qt::Key_F5));
    acProduto = acao("acProduto", QStringLiteral("Produ&to"), QKeySequence(Qt::Key_F6));
    acConfig = acao("acConfig", QStringLiteral("&Config"), QKeySequence(Qt::CTRL | Qt::Key_F7));
    connect(acNovo, &QAction::triggered, this, [this] { NovoPedido(); });
    connect(acFinalizar, &QAction::triggered, this, [this] { FinalizarPedido(); });

    PopupMenu1 = ComNome(new QMenu(this), "PopupMenu1");
    MNUCancelarCupom = ComNome(PopupMenu1->addAction(QStringLiteral("&CANCELAR CUPOM")), "MNUCancelarCupom");
    PopupMenu1->addSeparator();
    MNUCorrespondencia = ComNome(PopupMenu1->addAction(QStringLiteral("CORRES&PONDENCIA")), "MNUCorrespondencia");
    MNUConsultaLote = ComNome(PopupMenu1->addAction(QStringLiteral("CONSULTA LOTE")), "MNUConsultaLote");
    connect(MNUCancelarCupom, &QAction::triggered, this, [this] { CancelarCupom(); });
    connect(MNUCorrespondencia, &QAction::triggered, this,
            [] { AbrirFormulario(QStringLiteral("TCORRESPONDENCIA")); });
    connect(MNUConsultaLote, &QAction::triggered, this, [] { AbrirFormulario(QStringLiteral("TCONSULTA_LOTE")); });

    MNUFormaPagamento = ComNome(new QMenu(this), "MNUFormaPagamento");
    const char *formas[] = {"01 - &DINHEIRO", "02- &DUPLICATA", "03- &CHEQUE PRE",
                            "04- &REQUISIÇAO", "05- &CARTAO",   "06- &TICKET"};
    for (int i = 0; i < 6; ++i) {
        QAction *a = MNUFormaPagamento->addAction(QString::fromUtf8(formas[i]));
        connect(a, &QAction::triggered, this, [this, i] { FormaPagamento = i + 1; });
    }

    connect(btnPedido, &QPushButton::clicked, this, [this] { abrirPedidoMostrado(); });
    lerCores();
}

void TfrmCheckOut::lerCores()
{
    // the colour settings of the running program, read again from the
    // program folder's CORES.INI (absent keys take the counter's defaults)
    const IniFile ini(PastaSistema + QStringLiteral("CORES.INI"));
    const QString C = QStringLiteral("CORES"), G = QStringLiteral("GRID");
    CorTela = ini.ReadString(C, QStringLiteral("TELA"), QStringLiteral("clSkyBlue"));
    CorTexto = ini.ReadString(C, QStringLiteral("TEXTO"), QStringLiteral("clBlack"));
    CorEdicao = ini.ReadString(C, QStringLiteral("EDICAO"), QStringLiteral("clWindow"));
    CorFoco = ini.ReadString(C, QStringLiteral("FOCUS"), QStringLiteral("clBlue"));
    CorDBTexto = ini.ReadString(C, QStringLiteral("DBTEXTO"), QStringLiteral("clBlue"));
    CorLink = ini.ReadString(G, QStringLiteral("LINK"), QStringLiteral("12320699"));
    CorLeitura = ini.ReadString(G, QStringLiteral("LEITURA"), QStringLiteral("clWhite"));
}

void TfrmCheckOut::FormShow()
{
    txtQuantidade->setText(QStringLiteral("1"));
    txtValor->setText(QStringLiteral("0.00"));
    lblTotalItem->setText(QStringLiteral("0.00"));
    Form::FormShow();
    txtCodigoBarras->setFocus();
}

bool TfrmCheckOut::FormCloseQuery()
{
    if (aberto_) {
        Dialogs::Warning(QStringLiteral("Atenção: Existe um orçamento em aberto \nTermine o pedido antes de sair !"));
        txtCodigoBarras->setFocus();
        return false;
    }
    return Form::FormCloseQuery();
}

bool TfrmCheckOut::AppMsg(int mensagem, int parametro)
{
    ContadorOcioso = 0;
    return mensagem == kMensagemComando && (parametro & 0xFFF0) == kProtecaoTela;
}

bool TfrmCheckOut::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    const int k = e->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (k) {
    case Qt::Key_F2:
        NovoPedido();
        return true;
    case Qt::Key_F5:
        FinalizarPedido();
        return true;
    case Qt::Key_F6:
        return true;
    case Qt::Key_F7:
        if (!ctrl)
            AbrirFormulario(QStringLiteral("TCalculadora"));
        return true;
    case Qt::Key_F8:
        AbrirFormulario(QStringLiteral("TCalendario"));
        return true;
    case Qt::Key_F9: // the order button: the order on show
        btnPedido->click();
        return true;
    case Qt::Key_F10:
        PopupMenu1->popup(QPoint(600, 200));
        return true;
    default:
        break;
    }
    if (w == txtCodigoBarras) {
        if (k == Qt::Key_F1) {
            pesquisarProduto();
            return true;
        }
        if (enter) {
            ConsultarProduto();
            return true;
        }
        if (k == Qt::Key_Down) {
            lstItens->setFocus();
            return true;
        }
    }
    if (w == lstItens) {
        if (k == Qt::Key_Delete) {
            excluirItemSelecionado();
            return true;
        }
        if (enter || k == Qt::Key_Escape) {
            txtCodigoBarras->setFocus();
            return true;
        }
        return false; // Up and Down move in the list
    }
    if (enter) {
        if (w == txtLote)
            txtQuantidade->setFocus();
        else if (w == txtQuantidade)
            entradaQuantidade();
        else if (w == txtValor)
            entradaValor();
        else if (w == txtDesconto)
            incluirItem();
        else
            return false;
        return true;
    }
    if (k == Qt::Key_Down || k == Qt::Key_Up) {
        SelectNext(k == Qt::Key_Down);
        return true;
    }
    if (k == Qt::Key_Escape) {
        if (aberto_) {
            Dialogs::Warning(
                QStringLiteral("Atenção: Existe um orçamento em aberto \nTermine o pedido antes de sair !"));
            txtCodigoBarras->setFocus();
        } else if (Dialogs::Confirm(QStringLiteral("Deseja encerrar o sistema ?"))) {
            Close();
        }
        return true;
    }
    return false;
}

void TfrmCheckOut::NovoPedido()
{
    if (aberto_ || !VIVudorov)
        return;
    // an order this checkout left without its closing is taken up again,
    // its items under their numbers, when the clerk says so
    std::optional<PedidoDeixadoCheckout> deixado;
    try {
        deixado = PedidoDeixadoNoCheckout(VIVudorov->CONEXAO, EmpresaAtual, UsuarioAtual, NomeTerminal);
    } catch (const DbError &) {
        Dialogs::Error(mensagemDoErro());
        return;
    }
    if (deixado && !Dialogs::Confirm(QStringLiteral("Atenção: O pedido %1 ficou aberto neste check out sem o "
                                                    "fechamento.\nDeseja continuar esse pedido ?")
                                         .arg(deixado->pedido)))
        deixado.reset();
    SelecoesCheckout escolhas;
    AbrirFormularioCom<TFECHAMENTO_PRAZO>(QStringLiteral("TFECHAMENTO_PRAZO"), {},
                                          [&](TFECHAMENTO_PRAZO &d) { escolhas = d.Selecoes(); });
    int numero = 0;
    try {
        numero = deixado ? deixado->pedido
                         : AbrirPedidoCheckout(VIVudorov->CONEXAO, EmpresaAtual, UsuarioAtual, NomeTerminal,
                                               QDate::currentDate(), QTime::currentTime());
    } catch (const DbError &) {
        Dialogs::Error(mensagemDoErro());
        return;
    }
    selecoes_ = escolhas;
    pedido_ = numero;
    PedidoSelecionado = numero;
    cupom_.limpar();
    lstItens->clear();
    if (deixado)
        for (const auto &[item, dados] : deixado->itens)
            if (cupom_.repor(item, dados)) {
                auto *linha = new QListWidgetItem(cupom_.linha(item));
                linha->setData(Qt::UserRole, item);
                lstItens->addItem(linha);
            }
    mostrarTotais();
    aberto_ = true;
    lblSituacao->setText(QStringLiteral("Check Operando !!!"));
    btnPedido->setText(QStringLiteral("%1").arg(numero, 7, 10, QLatin1Char('0')));
    QString razao;
    if (selecoes_.cliente > 0 && VIVudorov->CLIENTE.Active() && !VIVudorov->CLIENTE.IsEmpty())
        razao = VIVudorov->CLIENTE.FieldByName(QStringLiteral("RAZAO")).AsString().trimmed();
    setCaption(razao.isEmpty() ? QStringLiteral("Check Out") : razao);
    txtCodigoBarras->setFocus();
}

bool TfrmCheckOut::avisarSemPedido()
{
    if (aberto_)
        return false;
    Dialogs::Warning(kSemPedido);
    txtCodigoBarras->setFocus();
    return true;
}

void TfrmCheckOut::pesquisarProduto()
{
    const QString escolhido = AbrirPesquisa(QStringLiteral("TPESQUISA_PRODUTO")).trimmed();
    txtCodigoBarras->setFocus();
    if (escolhido.isEmpty() || escolhido == QLatin1String("0") || !VIVudorov)
        return;
    Query q(&VIVudorov->CONEXAO);
    q.setSQL(QStringLiteral("SELECT CODIGOBARRAS FROM PRODUTO WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.setParam(QStringLiteral("PRODUTO"), escolhido.toLongLong());
    q.Open();
    if (!q.IsEmpty())
        txtCodigoBarras->setText(dbvalue::toString(q.value(QStringLiteral("CODIGOBARRAS"))).trimmed());
}

void TfrmCheckOut::ConsultarProduto()
{
    const QString codigo = txtCodigoBarras->text().trimmed();
    if (codigo.isEmpty() || !VIVudorov)
        return;
    if (avisarSemPedido())
        return;
    Connection &c = VIVudorov->CONEXAO;
    produto_.reset();
    const std::optional<ProdutoCheckout> p = ProdutoPorCodigoBarras(c, EmpresaAtual, codigo);
    if (!p || !AbrirConsulta(VIVudorov->SQL_PRODUTO, VIVudorov->PRODUTO, {EmpresaAtual, p->produto})) {
        Dialogs::Warning(kNaoLocalizado);
        txtCodigoBarras->clear();
        limparProduto();
        txtCodigoBarras->setFocus();
        return;
    }
    const QString lote = LoteDaUltimaEntrada(c, EmpresaAtual, p->produto);
    txtLote->clear();
    txtLote->setText(lote);
    if (lote.isEmpty()) {
        Dialogs::Warning(QStringLiteral("Atenção: Não Foi Encontrado entrada do lote no sistema !\n"
                                        "Favor informar manualmente !"));
        txtLote->setFocus();
    }
    if (p->precoVenda <= Decimal()) {
        // a product without a price is not taken up: the next Enters add nothing
        Dialogs::Warning(QStringLiteral("Atenção: Produto sem preço de venda !"));
        txtCodigoBarras->setFocus();
        return;
    }
    produto_ = p;
    lblDescricao->setText(p->descricao);
    lblEstoque->setText(TextoNumero(p->estoque));
    txtDesconto->setText(FormatFloat(QStringLiteral("0.00"), p->bonificacao, QChar(), QLatin1Char('.')));
    txtValor->setText(FormatFloat(QStringLiteral("0.00"), p->precoVenda, QChar(), QLatin1Char('.')));
    if (txtQuantidade->text().trimmed().isEmpty())
        txtQuantidade->setText(QStringLiteral("1"));
    const std::optional<Decimal> qtd = numero(txtQuantidade, QString());
    lblTotalItem->setText(dinheiro(p->precoVenda * qtd.value_or(Decimal())));
    if (lote.isEmpty())
        txtLote->setFocus();
    else
        txtQuantidade->setFocus();
    mostrarFoto(p->produto);
}

void TfrmCheckOut::mostrarFoto(int produto)
{
    foto_ = TCADProduto::ArquivoFoto(TCADProduto::PastaFotos(), produto);
    QPixmap foto;
    if (!foto_.isEmpty())
        foto.load(foto_);
    if (foto.isNull()) {
        foto_.clear();
        imgFoto->clear();
    } else {
        imgFoto->setPixmap(foto);
    }
}

std::optional<Decimal> TfrmCheckOut::numero(QLineEdit *campo, const QString &aviso)
{
    const QString t = campo->text().trimmed();
    try {
        return t.isEmpty() ? Decimal() : TextoParaValor(t);
    } catch (const ErroConversao &) {
        if (!aviso.isEmpty()) {
            Dialogs::Warning(aviso);
            campo->setFocus();
            campo->selectAll();
        }
        return std::nullopt;
    }
}

bool TfrmCheckOut::estoqueInsuficiente(const Decimal &quantidade) const
{
    return produto_ && produto_->estoque < quantidade;
}

void TfrmCheckOut::entradaQuantidade()
{
    const std::optional<Decimal> qtd = numero(txtQuantidade, QStringLiteral("Atenção: Quantidade inválida !!!"));
    if (!qtd)
        return;
    if (estoqueInsuficiente(*qtd)) {
        Dialogs::Warning(kEstoqueInsuficiente);
        txtQuantidade->setFocus();
        return;
    }
    txtValor->setFocus();
}

void TfrmCheckOut::entradaValor()
{
    const std::optional<Decimal> valor = numero(txtValor, QStringLiteral("Atenção: Valor inválido !!!"));
    const std::optional<Decimal> qtd = numero(txtQuantidade, QString());
    if (!valor)
        return;
    lblTotalItem->setText(dinheiro(*valor * qtd.value_or(Decimal())));
    txtDesconto->setFocus();
}

void TfrmCheckOut::incluirItem()
{
    if (avisarSemPedido())
        return;
    if (!produto_) {
        Dialogs::Warning(QStringLiteral("Produto Não Encontrado !!!"));
        txtCodigoBarras->setFocus();
        return;
    }
    const std::optional<Decimal> qtd = numero(txtQuantidade, QStringLiteral("Atenção: Quantidade inválida !!!"));
    if (!qtd)
        return;
    if (*qtd <= Decimal()) {
        Dialogs::Warning(QStringLiteral("Atenção: Informe a quantidade !!!"));
        txtQuantidade->setFocus();
        return;
    }
    const std::optional<Decimal> valor = numero(txtValor, QStringLiteral("Atenção: Valor inválido !!!"));
    if (!valor)
        return;
    const std::optional<Decimal> desconto = numero(txtDesconto, QStringLiteral("Atenção: Desconto inválido !!!"));
    if (!desconto)
        return;
    if (*desconto < Decimal() || *desconto > Decimal(100)) {
        Dialogs::Warning(QStringLiteral("Atenção: O desconto deve estar entre 0 e 100 % !!!"));
        txtDesconto->setFocus();
        return;
    }
    if (cupom_.cheio()) {
        Dialogs::Warning(kListaCheia.arg(CupomCheckout::kMaximoItens));
        txtCodigoBarras->setFocus();
        return;
    }
    if (estoqueInsuficiente(*qtd))
        Dialogs::Warning(kEstoqueInsuficiente); // a warning only: the stock moves at approval

    ItemCupom dados;
    dados.produto = produto_->produto;
    dados.codigoBarras = txtCodigoBarras->text();
    dados.descricao = produto_->descricao;
    dados.medida = produto_->medida;
    dados.quantidade = *qtd;
    dados.valor = *valor;
    dados.descontoPercentual = *desconto;
    struct Recusa {
        QString texto;
    };
    int n = 0;
    try {
        n = cupom_.adicionar(dados, [&](const RegistroCupom &r) {
            ItemGravadoCheckout g;
            g.item = r.item.toInt();
            g.produto = dados.produto;
            g.quantidade = dados.quantidade;
            g.valor = dados.valor;
            g.custo = produto_->precoCusto;
            g.descontoPercentual = dados.descontoPercentual;
            g.lote = txtLote->text();
            if (const auto recusa = GravarItemCheckout(VIVudorov->CONEXAO, EmpresaAtual, pedido_, g))
                throw Recusa{*recusa};
        });
    } catch (const Recusa &r) {
        Dialogs::Warning(r.texto);
        liberar(QStringLiteral("Check Out Livre"), false);
        return;
    } catch (const DbError &) {
        Dialogs::Error(mensagemDoErro());
        return;
    }
    const QList<QListWidgetItem *> anteriores = lstItens->selectedItems();
    for (QListWidgetItem *i : anteriores)
        i->setSelected(false);
    auto *linha = new QListWidgetItem(cupom_.linha(n));
    linha->setData(Qt::UserRole, n);
    lstItens->addItem(linha);
    lstItens->setCurrentItem(linha);
    linha->setSelected(true);
    mostrarTotais();
    txtQuantidade->setText(QStringLiteral("1"));
    txtCodigoBarras->clear();
    limparProduto();
    txtValor->clear();
    txtDesconto->clear();
    txtCodigoBarras->setFocus();
}

void TfrmCheckOut::limparProduto()
{
    produto_.reset();
    lblDescricao->clear();
    lblEstoque->clear();
}

void TfrmCheckOut::excluirItemSelecionado()
{
    QListWidgetItem *linha = lstItens->currentItem();
    if (!linha || !aberto_)
        return;
    const int item = ItemDaLinhaCupom(linha->text());
    const RegistroCupom &r = cupom_.registro(item);
    if (r.vazio() || r.removido())
        return;
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Exclusão\n%1 %2")
                              .arg(item, 3, 10, QLatin1Char('0'))
                              .arg(r.descricaoCompleta)))
        return;
    try {
        if (const auto recusa = ExcluirItemCheckout(VIVudorov->CONEXAO, EmpresaAtual, pedido_, item)) {
            Dialogs::Warning(*recusa);
            liberar(QStringLiteral("Check Out Livre"), false);
            return;
        }
    } catch (const DbError &) {
        Dialogs::Error(mensagemDoErro());
        return;
    }
    cupom_.remover(item);
    mostrarTotais();
    delete linha;
    lstItens->setFocus();
}

void TfrmCheckOut::mostrarTotais()
{
    pnlTotalSemDesconto->setText(dinheiro(cupom_.totalBruto()));
    pnlTotalComDesconto->setText(dinheiro(cupom_.totalLiquido()));
}

void TfrmCheckOut::liberar(const QString &situacao, bool manterLote)
{
    txtQuantidade->setText(QStringLiteral("1"));
    txtValor->setText(QStringLiteral("0.00"));
    lblTotalItem->setText(QStringLiteral("0.00"));
    if (!manterLote)
        txtLote->clear();
    txtCodigoBarras->clear();
    limparProduto();
    lstItens->clear();
    cupom_.limpar();
    mostrarTotais();
    aberto_ = false;
    lblSituacao->setText(situacao);
}

void TfrmCheckOut::FinalizarPedido()
{
    if (!aberto_ || !VIVudorov)
        return;
    if (!Dialogs::Confirm(QStringLiteral("Atenção: Confirma o fechamento ?")))
        return;
    const int pedido = pedido_;
    const SelecoesCheckout sel = selecoes_;
    try {
        if (const auto recusa = FecharPedidoCheckout(VIVudorov->CONEXAO, EmpresaAtual, pedido, sel,
                                                     QDate::currentDate())) {
            Dialogs::Warning(*recusa);
            liberar(QStringLiteral("Check Out Livre"), false);
            txtCodigoBarras->setFocus();
            return;
        }
    } catch (const DbError &) {
        Dialogs::Error(mensagemDoErro());
        return;
    }
    liberar(QStringLiteral("Check Out Livre"), false);
    PedidoSelecionado = pedido;
    try {
        ImprimirSaidaCheckout(VIVudorov->CONEXAO, EmpresaAtual, pedido, sel);
    } catch (const std::exception &) {
        Dialogs::Error(mensagemDoErro());
    }
    txtCodigoBarras->setFocus();
}

void TfrmCheckOut::CancelarCupom()
{
    if (!aberto_ || !VIVudorov)
        return;
    if (UsuarioSuper != QLatin1String("S")) {
        Dialogs::Warning(QStringLiteral("Acesso Negado !!!FAVOR SOLICITAR O DPTO DE FATURAMENTO O CANCELAMENTO "
                                        "DESTE PEDIDO !!!"));
        return;
    }
    if (Dialogs::Question(Dialogs::Kind::Confirmation, QStringLiteral("Confirma o Cancelamento do Pedido? "),
                          Dialogs::Yes | Dialogs::Ok) != Dialogs::Yes)
        return;
    try {
        if (const auto recusa = CancelarPedidoCheckout(VIVudorov->CONEXAO, EmpresaAtual, pedido_)) {
            Dialogs::Warning(*recusa);
            // an order taken over elsewhere is no longer this counter's
            if (*recusa == TextosCheckout::PedidoNaoPendente.arg(pedido_))
                liberar(QStringLiteral("Check Out livre"), true);
            return;
        }
    } catch (const DbError &) {
        Dialogs::Error(mensagemDoErro());
        return;
    }
    liberar(QStringLiteral("Check Out livre"), true);
    txtCodigoBarras->setFocus();
}

void TfrmCheckOut::abrirPedidoMostrado()
{
    PedidoSelecionado = btnPedido->text().toInt();
    AbrirFormulario(QStringLiteral("TLCT_VENDA"));
}
