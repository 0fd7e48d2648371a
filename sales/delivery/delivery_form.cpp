#include "delivery_form.h"

#include "quote_print.h"

#include "core/kernel/form_connection.h"
#include "core/access/form_launcher.h"
#include "core/ui/dialogs.h"
#include "core/data/connection.h"
#include "core/data/named_statement.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"

#include <QDateTime>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace sql_nomeado;

TfrmEntrega::TfrmEntrega(Connection *conexao, QWidget *parent) : Form(parent), conexao_(&ConexaoDoFormulario(conexao))
{
    setObjectName(QStringLiteral("TfrmEntrega"));
    setCaption(QStringLiteral("ENTREGA"));
    setKeyPreview(true);
    setNavigationKeys(true);
    auto *f = new QFormLayout;
    auto campo = [&](const char *nome, const QString &rotulo) {
        auto *e = ComNome(new QLineEdit(this), nome);
        f->addRow(rotulo, e);
        return e;
    };
    dbEntrega_Nome = campo("dbEntrega_Nome", QStringLiteral("Nome"));
    dbEntrega_Endereco = campo("dbEntrega_Endereco", QStringLiteral("Endereço"));
    dbEntrega_Numero = campo("dbEntrega_Numero", QStringLiteral("Número"));
    dbEntrega_Bairro = campo("dbEntrega_Bairro", QStringLiteral("Bairro"));
    dbEntrega_Cidade = campo("dbEntrega_Cidade", QStringLiteral("Cidade"));
    dbEntrega_UF = campo("dbEntrega_UF", QStringLiteral("UF"));
    dbEntrega_CEP = campo("dbEntrega_CEP", QStringLiteral("CEP"));
    dbEntrega_Fone = campo("dbEntrega_Fone", QStringLiteral("Fone"));
    cmdImprimir = BotaoForm(this, "cmdImprimir", QStringLiteral("&Imprimir"));
    cmdFechar = BotaoForm(this, "cmdFechar", QStringLiteral("&Fechar"));
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(cmdFechar, &QPushButton::clicked, this, [this] { Close(); });
    auto *v = new QVBoxLayout(this);
    v->addLayout(f);
    auto *b = new QHBoxLayout;
    b->addWidget(cmdImprimir);
    b->addWidget(cmdFechar);
    v->addLayout(b);
}

void TfrmEntrega::FormShow()
{
    Form::FormShow();
    LinhaLida p(*conexao_, QStringLiteral("SELECT CLIENTE FROM PEDIDO WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"));
    if (p.p("EMPRESA", EmpresaAtual).p("PEDIDO", PedidoSelecionado).abrir())
        CarregarCliente(p.i("CLIENTE"));
    dbEntrega_Nome->setFocus();
}

void TfrmEntrega::CarregarCliente(int cliente)
{
    LinhaLida c(*conexao_, QStringLiteral("SELECT C.RAZAO, C.ENDERECO, C.NUMERO, C.BAIRRO, CI.DESCRICAO AS CIDADE, CI.UF, "
                                          "C.CEP, C.FONEI FROM CLIENTE C LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE "
                                          "WHERE C.CLIENTE = :CLIENTE"));
    if (!c.p("CLIENTE", cliente).abrir())
        return;
    dbEntrega_Nome->setText(c.t("RAZAO"));
    dbEntrega_Endereco->setText(c.t("ENDERECO"));
    dbEntrega_Numero->setText(c.t("NUMERO"));
    dbEntrega_Bairro->setText(c.t("BAIRRO"));
    dbEntrega_Cidade->setText(c.t("CIDADE"));
    dbEntrega_UF->setText(c.t("UF"));
    dbEntrega_CEP->setText(c.t("CEP"));
    dbEntrega_Fone->setText(c.t("FONEI"));
}

DadosEntrega TfrmEntrega::Dados() const
{
    DadosEntrega d;
    d.pedido = PedidoSelecionado;
    LinhaLida p(*conexao_, QStringLiteral("SELECT T.NOME FROM PEDIDO P LEFT JOIN TRANSPORTADOR T ON "
                                          "T.TRANSPORTADOR = P.TRANSPORTADOR WHERE P.EMPRESA = :EMPRESA AND P.PEDIDO = :PEDIDO"));
    if (p.p("EMPRESA", EmpresaAtual).p("PEDIDO", d.pedido).abrir())
        d.transportador = p.t("NOME");
    LinhaLida e(*conexao_, QStringLiteral("SELECT E.RAZAO, E.ENDERECO, E.FONE, E.BAIRRO, E.CEP, E.FANTASIA, "
                                          "CI.DESCRICAO AS CIDADE FROM EMPRESA E LEFT JOIN CIDADE CI ON CI.CIDADE = E.CIDADE "
                                          "WHERE E.EMPRESA = :EMPRESA"));
    if (e.p("EMPRESA", EmpresaAtual).abrir()) {
        d.razao = e.t("RAZAO");
        d.endereco = e.t("ENDERECO");
        d.fone = e.t("FONE");
        d.bairro = e.t("BAIRRO");
        d.cep = e.t("CEP");
        d.fantasia = e.t("FANTASIA");
        d.cidade = e.t("CIDADE");
    }
    d.usuario = UsuarioAtual;
    d.logo = QDir(PastaSistema.isEmpty() ? QDir::currentPath() : PastaSistema).filePath(QStringLiteral("entrega.bmp"));
    const QDateTime agora = QDateTime::currentDateTime();
    d.hoje = agora.date();
    d.hora = agora.time().toString(QStringLiteral("hh:mm"));
    d.nome = dbEntrega_Nome->text();
    d.enderecoEntrega = dbEntrega_Endereco->text();
    d.bairroEntrega = dbEntrega_Bairro->text();
    d.cidadeEntrega = dbEntrega_Cidade->text();
    d.ufEntrega = dbEntrega_UF->text();
    d.cepEntrega = dbEntrega_CEP->text();
    d.foneEntrega = dbEntrega_Fone->text();
    return d;
}

void TfrmEntrega::Imprimir()
{
    DocumentoDesenhado doc;
    {
        AguardeProcessando espera;
        doc = DocumentoEntrega(Dados());
    }
    VisualizarDesenho(doc);
}

bool TfrmEntrega::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1 && focusWidget() == dbEntrega_Nome) {
        const QString codigo = AbrirPesquisa(QStringLiteral("TPESQUISA_CLIENTE"));
        if (!codigo.isEmpty())
            CarregarCliente(codigo.toInt());
        return true;
    }
    return Form::FormKeyDown(e);
}

TfrmImprimirVenda::TfrmImprimirVenda(Connection *conexao, QWidget *parent) : Form(parent), conexao_(&ConexaoDoFormulario(conexao))
{
    setObjectName(QStringLiteral("TfrmImprimirVenda"));
    setCaption(QStringLiteral("Orçamento"));
    setKeyPreview(true);
    setNavigationKeys(true);
    txtPedido = ComNome(new QLineEdit(this), "txtPedido");
    cmdImprimir = BotaoForm(this, "cmdImprimir", QStringLiteral("&Imprimir"));
    cmdFechar = BotaoForm(this, "cmdFechar", QStringLiteral("&Fechar"));
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(cmdFechar, &QPushButton::clicked, this, [this] { Close(); });
    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("Pedido"), txtPedido);
    auto *v = new QVBoxLayout(this);
    v->addLayout(f);
    auto *b = new QHBoxLayout;
    b->addWidget(cmdImprimir);
    b->addWidget(cmdFechar);
    v->addLayout(b);
}

void TfrmImprimirVenda::FormShow()
{
    Form::FormShow();
    txtPedido->setText(PedidoSelecionado > 0 ? QString::number(PedidoSelecionado) : QString());
    txtPedido->setFocus();
}

void TfrmImprimirVenda::Imprimir()
{
    bool ok = false;
    const int pedido = txtPedido->text().trimmed().toInt(&ok);
    Orcamento o;
    if (ok) {
        AguardeProcessando espera;
        o = LerOrcamento(*conexao_, EmpresaAtual, pedido);
    }
    if (!o.encontrado) {
        Dialogs::Warning(QStringLiteral("Pedido não encontrado !"));
        txtPedido->setFocus();
        return;
    }
    VisualizarDesenho(DocumentoOrcamento(o));
}

bool TfrmImprimirVenda::FormKeyDown(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == txtPedido) {
        Imprimir();
        return true;
    }
    return Form::FormKeyDown(e);
}

[[gnu::cold]] void RegistrarFormularioEntrega()
{
    FormRegistry::registrar(QStringLiteral("TfrmEntrega"), [] { return new TfrmEntrega; });
    FormRegistry::registrar(QStringLiteral("TfrmImprimirVenda"), [] { return new TfrmImprimirVenda; });
}
