#include "conference_forms.h"

#include "order_conference.h"

#include "core/kernel/form_connection.h"
#include "core/access/form_launcher.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/named_statement.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"
#include "core/ui/db_controls.h"
#include "core/ui/db_grid.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"
#include "products/product_register.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

using namespace sql_nomeado;

namespace
{


// the items of the order with the conference mark given, with their
// product, brand and the two totals
QString sqlItensConferencia(bool conferidos)
{
    return QStringLiteral(
               "SELECT I.PEDIDO, I.ITEM, I.PRODUTO, P.DESCRICAO, M.DESCRICAO AS MARCA, P.PRECO_VENDA AS PRECO_ATACADO, "
               "P.PRECO_CONSUMIDOR AS PRECO_VAREJO, P.COMISSAO_VENDA AS COMISSAO_ATACADO, P.COMISSAO_VAREJO, "
               "P.DESCONTO_MAXIMO AS DESCONTO_MAX_ATACADO, P.DESCONTO_MAXIMO_VAREJO AS DESCONTO_MAX_VAREJO, "
               "I.VALOR, I.DESCONTO, I.QTD, (I.VALOR - COALESCE(I.DESCONTO, 0)) * I.QTD AS TOTAL, I.CONFERENCIA, "
               "COALESCE(I.CONFERENCIA_QTD, 0) AS CONFERENCIA_QTD, COALESCE(I.CONFERENCIA_VALOR, 0) AS CONFERENCIA_VALOR, "
               "COALESCE(I.CONFERENCIA_DESCONTO, 0) AS CONFERENCIA_DESCONTO, "
               "(COALESCE(I.CONFERENCIA_VALOR, 0) - COALESCE(I.CONFERENCIA_DESCONTO, 0)) * COALESCE(I.CONFERENCIA_QTD, 0) "
               "AS CONFERENCIA_TOTAL FROM PEDIDO_ITEM I "
               "LEFT JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO "
               "LEFT JOIN MARCA M ON M.MARCA = P.MARCA "
               "WHERE I.EMPRESA = :EMPRESA AND I.PEDIDO = :PEDIDO AND %1 ORDER BY I.ITEM")
        .arg(conferidos ? QStringLiteral("I.CONFERENCIA = 'S'") : QStringLiteral("I.CONFERENCIA IS DISTINCT FROM 'S'"));
}

QLabel *legenda(QWidget *pai, const char *nome, const QString &texto, const QColor &cor)
{
    auto *l = ComNome(new QLabel(texto, pai), nome);
    l->setAutoFillBackground(cor.isValid());
    if (cor.isValid()) {
        QPalette p = l->palette();
        p.setColor(QPalette::Window, cor);
        l->setPalette(p);
    }
    return l;
}

// a typed whole number, or the conversion error the program shows for one
bool inteiroDigitado(const QString &texto, int &valor)
{
    bool ok = false;
    valor = texto.trimmed().toInt(&ok);
    if (!ok)
        Dialogs::Error(QStringLiteral("'%1' não é um número inteiro válido.").arg(texto.trimmed()));
    return ok;
}
} // namespace

// ---- the conference form

TFrmConferenciaPedido::TFrmConferenciaPedido(Connection *conexao, QWidget *parent)
    : Form(parent), SQL_PEDIDO(&ConexaoDoFormulario(conexao)), SQL_ITEM(&ConexaoDoFormulario(conexao)),
      SQL_CONFERENCIA(&ConexaoDoFormulario(conexao)), DSP_PEDIDO(&SQL_PEDIDO), DSP_ITEM(&SQL_ITEM),
      DSP_CONFERENCIA(&SQL_CONFERENCIA), PEDIDO(&DSP_PEDIDO), ITEM(&DSP_ITEM), CONFERENCIA(&DSP_CONFERENCIA),
      conexao_(&ConexaoDoFormulario(conexao))
{
    setObjectName(QStringLiteral("TFrmConferenciaPedido"));
    setCaption(QStringLiteral("Conferência Pedido"));
    setKeyPreview(true);
    setNavigationKeys(true);
    SQL_PEDIDO.setSQL(QStringLiteral("SELECT * FROM PEDIDO WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"));
    SQL_ITEM.setSQL(sqlItensConferencia(false));
    SQL_CONFERENCIA.setSQL(sqlItensConferencia(true));
    PEDIDO.Name = QStringLiteral("PEDIDO");
    ITEM.Name = QStringLiteral("ITEM");
    CONFERENCIA.Name = QStringLiteral("CONFERENCIA");
    auto *dsPedido = new DataSource(&PEDIDO, this);
    auto *dsItem = new DataSource(&ITEM, this);
    auto *dsConferencia = new DataSource(&CONFERENCIA, this);

    auto *v = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Pedido"), this));
    edtPedido = ComNome(new QLineEdit(this), "edtPedido");
    edtPedido->setMaximumWidth(120);
    topo->addWidget(edtPedido);
    topo->addStretch(1);
    v->addLayout(topo);

    dbgItem = new DBGrid(QStringLiteral("dbgItem"), dsItem, this);
    dbgItem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgItem->setToolTip(QStringLiteral("Pressione <ENTER> para conferência do produto"));
    dbgItem->setColumns({{QStringLiteral("ITEM"), QStringLiteral("Item"), 45},
                         {QStringLiteral("QTD"), QStringLiteral("Quantidade"), 80},
                         {QStringLiteral("PRODUTO"), QStringLiteral("Produto"), 70},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 260},
                         {QStringLiteral("MARCA"), QStringLiteral("Marca"), 120},
                         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 80},
                         {QStringLiteral("DESCONTO"), QStringLiteral("Desconto"), 80},
                         {QStringLiteral("TOTAL"), QStringLiteral("Total"), 90}});
    connect(dbgItem, &QAbstractItemView::doubleClicked, this, [this] { abrirItem(); });
    v->addWidget(dbgItem, 1);

    dbgConferencia = new DBGrid(QStringLiteral("dbgConferencia"), dsConferencia, this);
    dbgConferencia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgConferencia->setToolTip(QStringLiteral("Delete = Exclui conferência do produto"));
    dbgConferencia->setColumns({{QStringLiteral("ITEM"), QStringLiteral("Item"), 45},
                                {QStringLiteral("CONFERENCIA_QTD"), QStringLiteral("Quantidade"), 80},
                                {QStringLiteral("PRODUTO"), QStringLiteral("Produto"), 70},
                                {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 260},
                                {QStringLiteral("MARCA"), QStringLiteral("Marca"), 120},
                                {QStringLiteral("CONFERENCIA_VALOR"), QStringLiteral("Valor"), 80},
                                {QStringLiteral("CONFERENCIA_DESCONTO"), QStringLiteral("Desconto"), 80},
                                {QStringLiteral("CONFERENCIA_TOTAL"), QStringLiteral("Total"), 90}});
    v->addWidget(dbgConferencia, 1);

    auto *leg = new QHBoxLayout;
    leg->addWidget(legenda(this, "pnlLegenda", QStringLiteral("*** Legenda: Selecione <Enter> "), QColor()));
    leg->addWidget(legenda(this, "pnlConferido", QStringLiteral("Item(s) conferido"), QColor(0xC0, 0xFF, 0xC0)));
    leg->addWidget(legenda(this, "pnlAguardando", QStringLiteral("Item(s) aguardando conferência"), QColor(0xFF, 0xFF, 0xC0)));
    leg->addStretch(1);
    v->addLayout(leg);

    // who confirmed the conference, and when
    auto *caixa = ComNome(new QGroupBox(QStringLiteral("Conferente"), this), "grpConferente");
    auto *g = new QGridLayout(caixa);
    auto campo = [&](const char *nome, const char *coluna, const QString &rotulo, int col) {
        auto *e = new DBEdit(QString::fromLatin1(nome), dsPedido, QString::fromLatin1(coluna), caixa);
        e->setReadOnly(true);
        g->addWidget(new QLabel(rotulo, caixa), 0, col);
        g->addWidget(e, 1, col);
        return e;
    };
    dbUsuario = campo("dbUsuario", "USUARIO_CONFERENTE", QStringLiteral("Usuário"), 0);
    dbTerminal = campo("dbTerminal", "USUARIO_CONFERENTE_TERMINAL", QStringLiteral("Terminal"), 1);
    dbData = campo("dbData", "USUARIO_CONFERENTE_DATA", QStringLiteral("Data"), 2);
    dbHora = campo("dbHora", "USUARIO_CONFERENTE_HORA", QString(), 3);
    dbConferencia = campo("dbConferencia", "CONFERENCIA", QStringLiteral("Conferência"), 4);
    v->addWidget(caixa);

    auto *botoes = new QHBoxLayout;
    btnConfirmar = BotaoForm(this, "btnConfirmar", QStringLiteral("Confirmar Conferência"));
    btnCancelar = BotaoForm(this, "btnCancelar", QStringLiteral("Cancelar Conferência"));
    btnSeparacao = BotaoForm(this, "btnSeparacao", QStringLiteral("Relatório Separação"));
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { ConfirmarConferencia(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { CancelarConferencia(); });
    connect(btnSeparacao, &QPushButton::clicked, this, [this] { Separacao(); });
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnCancelar);
    botoes->addWidget(btnSeparacao);
    botoes->addStretch(1);
    v->addLayout(botoes);
    resize(860, 560);
}

void TFrmConferenciaPedido::FormShow()
{
    Form::FormShow();
    edtPedido->setText(PedidoSelecionado > 0 ? QString::number(PedidoSelecionado) : QString());
    AguardeProcessando espera;
    Carregar();
    edtPedido->setFocus();
}

void TFrmConferenciaPedido::Carregar()
{
    pedido_ = PedidoSelecionado;
    AbrirConsulta(SQL_PEDIDO, PEDIDO, {EmpresaAtual, pedido_});
    AbrirConsulta(SQL_ITEM, ITEM, {EmpresaAtual, pedido_});
    AbrirConsulta(SQL_CONFERENCIA, CONFERENCIA, {EmpresaAtual, pedido_});
}

void TFrmConferenciaPedido::abrirItem()
{
    if (!ITEM.Active() || ITEM.IsEmpty())
        return;
    ProdutoConferencia = int(ITEM.FieldByName(QStringLiteral("PRODUTO")).AsInteger());
    PedidoSelecionado = pedido_;
    AbrirFormulario(QStringLiteral("TFrmConferenciaItem"));
    Carregar();
    dbgItem->setFocus();
}

void TFrmConferenciaPedido::DesfazerConferencia()
{
    if (!CONFERENCIA.Active() || CONFERENCIA.IsEmpty())
        return;
    const int item = int(CONFERENCIA.FieldByName(QStringLiteral("ITEM")).AsInteger());
    if (!Dialogs::Confirm(QStringLiteral("Confirma o cancelamento da Conferência ?")))
        return;
    conferencia::DesfazerConferenciaItem(conexao(), EmpresaAtual, pedido_, item);
    Carregar();
}

void TFrmConferenciaPedido::ConfirmarConferencia()
{
    const std::vector<conferencia::ItemPendente> pendentes = conferencia::ConfirmarConferencia(
        conexao(), EmpresaAtual, pedido_, UsuarioAtual, NomeTerminal, QDateTime::currentDateTime());
    for (const conferencia::ItemPendente &i : pendentes)
        Dialogs::Warning(conferencia::MensagemItemPendente(UsuarioAtual, i));
    if (!pendentes.empty()) {
        Dialogs::Warning(QStringLiteral("Conferência não realizada !"));
        return;
    }
    Dialogs::Information(QStringLiteral("Conferência Concluída !"));
    setModalResult(mrOk);
}

void TFrmConferenciaPedido::CancelarConferencia()
{
    conferencia::CancelarConferencia(conexao(), EmpresaAtual, pedido_);
    Carregar();
    Dialogs::Information(QStringLiteral("Cancelamento realizado com sucesso !"));
}

void TFrmConferenciaPedido::Separacao()
{
    TextReport ROMANEIO;
    Separacao(ROMANEIO, true);
}

void TFrmConferenciaPedido::Separacao(TextReport &rel, bool fechar)
{
    std::vector<LinhaSeparacao> linhas;
    {
        AguardeProcessando espera;
        linhas = conferencia::LinhasSeparacaoPedido(conexao(), EmpresaAtual, pedido_);
    }
    ImprimirListaSeparacao(rel, linhas,
                           {QStringLiteral("PEDIDO : %1").arg(pedido_), QStringLiteral("Separação Produtos"), true}, fechar);
}

bool TFrmConferenciaPedido::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    const bool naGrade = foco == dbgItem || foco == dbgConferencia;
    if (naGrade && e->key() == Qt::Key_Escape) {
        edtPedido->setFocus();
        return true;
    }
    if (foco == edtPedido && TeclaEnter(e)) {
        int numero = 0;
        if (inteiroDigitado(edtPedido->text(), numero)) {
            PedidoSelecionado = numero;
            Carregar();
        }
        return true;
    }
    if (foco == dbgItem) {
        if (TeclaEnter(e)) {
            abrirItem();
            return true;
        }
        if (e->key() == Qt::Key_Space)
            return true; // the quick count stays off
    }
    if (foco == dbgConferencia && e->key() == Qt::Key_Delete) {
        DesfazerConferencia();
        return true;
    }
    return Form::FormKeyDown(e);
}

// ---- the item dialog

TFrmConferenciaItem::TFrmConferenciaItem(Connection *conexao, QWidget *parent)
    : Form(parent), conexao_(&ConexaoDoFormulario(conexao))
{
    setObjectName(QStringLiteral("TFrmConferenciaItem"));
    setCaption(QStringLiteral("Conferência"));
    setKeyPreview(true);
    setNavigationKeys(true);
    auto *g = new QGridLayout(this);
    auto campo = [&](const char *nome, const QString &rotulo, int linha, int max) {
        auto *e = ComNome(new QLineEdit(this), nome);
        if (max > 0)
            e->setMaxLength(max);
        g->addWidget(new QLabel(rotulo, this), linha, 0);
        g->addWidget(e, linha, 1);
        return e;
    };
    edtCodigoBarras = campo("edtCodigoBarras", QStringLiteral("Código de Barras"), 0, 13);
    edtProduto = campo("edtProduto", QStringLiteral("Produto"), 1, 10);
    lblDescricao = ComNome(new QLabel(this), "lblDescricao");
    lblMarca = ComNome(new QLabel(this), "lblMarca");
    g->addWidget(lblDescricao, 2, 1);
    g->addWidget(lblMarca, 3, 1);
    edtPedido = campo("edtPedido", QStringLiteral("Pedido"), 4, 0);
    edtQuantidade = campo("edtQuantidade", QStringLiteral("Quantidade"), 5, 0);
    edtQuantidade->setText(QStringLiteral("0"));
    lblQtdPedido = ComNome(new QLabel(this), "lblQtdPedido");
    lblQtdConferida = ComNome(new QLabel(this), "lblQtdConferida");
    g->addWidget(new QLabel(QStringLiteral("Qtd. Pedido"), this), 6, 0);
    g->addWidget(lblQtdPedido, 6, 1);
    g->addWidget(new QLabel(QStringLiteral("Qtd. Conferida"), this), 7, 0);
    g->addWidget(lblQtdConferida, 7, 1);
    imgFoto = ComNome(new QLabel(this), "imgFoto");
    imgFoto->setFixedSize(160, 160);
    imgFoto->setScaledContents(true);
    g->addWidget(imgFoto, 0, 2, 8, 1);
    auto *b = new QHBoxLayout;
    btnConfirmar = BotaoForm(this, "btnConfirmar", QStringLiteral("Confirmar"));
    btnSair = BotaoForm(this, "btnSair", QStringLiteral("&Sair"));
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { Close(); });
    b->addStretch(1);
    b->addWidget(btnConfirmar);
    b->addWidget(btnSair);
    g->addLayout(b, 8, 0, 1, 3);
}

void TFrmConferenciaItem::FormShow()
{
    Form::FormShow();
    edtProduto->clear();
    edtPedido->setText(QString::number(PedidoSelecionado));
    CarregarFoto(QString::number(ProdutoConferencia));
    edtCodigoBarras->setFocus();
}

void TFrmConferenciaItem::CarregarFoto(const QString &produto)
{
    FotoMostrada = TCADProduto::ArquivoFoto(TCADProduto::PastaFotos(), produto.trimmed().toLongLong());
    QPixmap p;
    if (!FotoMostrada.isEmpty())
        p.load(FotoMostrada);
    if (p.isNull())
        imgFoto->clear();
    else
        imgFoto->setPixmap(p);
}

void TFrmConferenciaItem::localizar(bool porCodigoBarras)
{
    lblDescricao->clear();
    lblMarca->clear();
    produtoLocalizado_ = 0;
    const QString texto = (porCodigoBarras ? edtCodigoBarras : edtProduto)->text().trimmed();
    bool numero = true;
    const long long codigo = porCodigoBarras ? 0 : texto.toLongLong(&numero);
    LinhaLida l(conexao(), QStringLiteral("SELECT FIRST 1 P.PRODUTO, P.DESCRICAO, M.DESCRICAO AS MARCA FROM PRODUTO P "
                                          "LEFT JOIN MARCA M ON M.MARCA = P.MARCA WHERE P.EMPRESA = :EMPRESA AND ") +
                                (porCodigoBarras ? QStringLiteral("P.CODIGOBARRAS = :TEXTO ORDER BY P.PRODUTO")
                                                 : QStringLiteral("P.PRODUTO = :TEXTO")));
    l.p("EMPRESA", EmpresaAtual);
    l.p("TEXTO", porCodigoBarras ? QVariant(texto) : QVariant(codigo));
    if (!numero || texto.isEmpty() || !l.abrir()) {
        Dialogs::Warning(QStringLiteral("Produto não encontrado !"));
        btnConfirmar->setEnabled(false);
        voltarAoCodigoBarras();
        return;
    }
    produtoLocalizado_ = l.i("PRODUTO");
    lblDescricao->setText(l.t("DESCRICAO"));
    lblMarca->setText(l.t("MARCA"));
    btnConfirmar->setEnabled(true);
    if (porCodigoBarras) {
        // the scanned product is the one counted: its code goes into the field
        // the confirmation asks for
        edtProduto->setText(QString::number(produtoLocalizado_));
        CarregarFoto(QString::number(produtoLocalizado_));
    }
    edtQuantidade->clear();
    edtQuantidade->setFocus();
}

void TFrmConferenciaItem::voltarAoCodigoBarras()
{
    // the next scan replaces what stands there
    edtCodigoBarras->setFocus();
    edtCodigoBarras->selectAll();
}

void TFrmConferenciaItem::Confirmar()
{
    if (edtProduto->text().trimmed().isEmpty()) {
        Dialogs::Warning(QStringLiteral("Informe o produto !"));
        edtProduto->setFocus();
        return;
    }
    if (edtQuantidade->text().trimmed().isEmpty()) {
        Dialogs::Warning(QStringLiteral("Informe a quantidade !"));
        edtQuantidade->setFocus();
        return;
    }
    if (produtoLocalizado_ == 0) {
        Dialogs::Warning(QStringLiteral("Produto sem cadastro !"));
        edtCodigoBarras->clear();
        edtCodigoBarras->setFocus();
        return;
    }
    int quantidade = 0;
    if (!inteiroDigitado(edtQuantidade->text(), quantidade))
        return;
    if (quantidade <= 0) {
        // a count takes goods off the shelf: none or fewer is not a count
        Dialogs::Warning(QStringLiteral("Informe a quantidade !"));
        edtQuantidade->setFocus();
        return;
    }
    using conferencia::Contagem;
    const conferencia::ResultadoContagem r =
        conferencia::ContarProduto(conexao(), EmpresaAtual, PedidoSelecionado, produtoLocalizado_, quantidade);
    if (r.resultado == Contagem::ForaDoPedido) {
        Dialogs::Warning(QStringLiteral("Atenção: Este Produto Não Esta no Pedido !"));
        voltarAoCodigoBarras();
        return;
    }
    lblQtdPedido->setText(FormatFloat(QStringLiteral("0"), r.pedido));
    lblQtdConferida->setText(FormatFloat(QStringLiteral("0"), r.conferido));
    switch (r.resultado) {
    case Contagem::Ultrapassou:
        Dialogs::Warning(QStringLiteral("A Conferência ultrapassou a quantidade do pedido !"));
        voltarAoCodigoBarras();
        return;
    case Contagem::Parcial:
        edtCodigoBarras->clear();
        edtCodigoBarras->setFocus();
        return;
    default:
        Dialogs::Information(QStringLiteral("Produto conferido com sucesso !"));
        setModalResult(mrOk);
    }
}

bool TFrmConferenciaItem::FormKeyDown(QKeyEvent *e)
{
    if (TeclaEnter(e)) {
        QWidget *foco = focusWidget();
        if (foco == edtCodigoBarras && !edtCodigoBarras->text().trimmed().isEmpty()) {
            localizar(true);
            return true;
        }
        if (foco == edtProduto && !edtProduto->text().trimmed().isEmpty()) {
            localizar(false);
            return true;
        }
        if (foco == edtPedido) {
            CarregarFoto(edtProduto->text());
            SelectNext();
            return true;
        }
        if (foco == edtQuantidade) {
            btnConfirmar->setFocus();
            return true;
        }
        if (foco == btnConfirmar) {
            Confirmar();
            return true;
        }
    }
    return Form::FormKeyDown(e);
}

[[gnu::cold]] void RegistrarFormulariosConferencia()
{
    FormRegistry::registrar(QStringLiteral("TFrmConferenciaPedido"), [] { return new TFrmConferenciaPedido; });
    FormRegistry::registrar(QStringLiteral("TFrmConferenciaItem"), [] { return new TFrmConferenciaItem; });
}
