#include "order_consult_forms.h"

#include "order_consults.h"

#include "core/kernel/form_connection.h"
#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/named_statement.h"
#include "core/forms/date_field.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace sql_nomeado;
using namespace consulta_pedido;

namespace
{
QString valor(const Decimal &v) { return FormatFloat(QStringLiteral("###,##0.00"), v); }

QLabel *painel(QWidget *pai, const char *nome)
{
    auto *l = ComNome(new QLabel(pai), nome);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(120);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QHBoxLayout *linha(std::initializer_list<QWidget *> ws)
{
    auto *h = new QHBoxLayout;
    for (QWidget *w : ws)
        h->addWidget(w);
    h->addStretch(1);
    return h;
}

// the Situação column of the lists, from PEDIDO.SITUACAO
void calcularSituacao(ClientDataSet &d)
{
    d.AddCalculatedField(QStringLiteral("NOME_SITUACAO"), FieldType::String, 13);
    d.OnCalcFields = [](ClientDataSet &ds) {
        ds.FieldByName(QStringLiteral("NOME_SITUACAO"))
            .setAsString(NomeSituacao(ds.FieldByName(QStringLiteral("SITUACAO")).AsString()));
    };
}

// the orders of the company in one situation with their customer, city
// and salesperson (the conditional and period lists)
const char *const kPedidosComCliente =
    "SELECT P.PEDIDO, P.SITUACAO, P.USUARIO_HORA AS HORA, P.CLIENTE, C.FANTASIA, C.RAZAO, CI.DESCRICAO AS CIDADE, "
    "CI.UF, V.NOME AS NOME_VENDEDOR, P.TOTAL FROM PEDIDO P LEFT JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE "
    "LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE LEFT JOIN VENDEDOR V ON V.VENDEDOR = P.VENDEDOR ";

std::vector<GridColumn> colunasPedidosComCliente()
{
    return {{QStringLiteral("HORA"), QStringLiteral("Hora"), 70},
            {QStringLiteral("PEDIDO"), QStringLiteral("Pedido"), 70},
            {QStringLiteral("NOME_SITUACAO"), QStringLiteral("Situação"), 100},
            {QStringLiteral("CLIENTE"), QStringLiteral("Código"), 60},
            {QStringLiteral("FANTASIA"), QStringLiteral("Fantasia"), 200},
            {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 140},
            {QStringLiteral("UF"), QStringLiteral("UF"), 30},
            {QStringLiteral("NOME_VENDEDOR"), QStringLiteral("Vendedor"), 120},
            {QStringLiteral("TOTAL"), QStringLiteral("Total"), 90}};
}
} // namespace

// ---------------------------------------------------------------- the base

ConsultaPedidoBase::ConsultaPedidoBase(const char *nome, const QString &titulo, Connection *conexao, QWidget *parent)
    : Form(parent), conexao_(&ConexaoDoFormulario(conexao))
{
    setObjectName(QString::fromLatin1(nome));
    setCaption(titulo);
    setKeyPreview(true);
    setNavigationKeys(true);
    SB = new QStatusBar(this);
    SB->setObjectName(QStringLiteral("SB"));
    SB_Panel0 = ComNome(new QLabel(SB), "SB_Panel0");
    SB->addWidget(SB_Panel0, 1);
    SB->setSizeGripEnabled(false);
    resize(900, 520);
}

ConsultaPedidoBase::Lista &ConsultaPedidoBase::novaLista(const char *dados, const char *grade, const QString &sql,
                                                        const std::vector<GridColumn> &colunas, bool abreComEnter)
{
    auto l = std::make_unique<Lista>(conexao());
    l->SQL.setSQL(sql);
    l->Dados.Name = QString::fromLatin1(dados);
    l->DS = new DataSource(&l->Dados, this);
    l->Grade = new DBGrid(QString::fromLatin1(grade), l->DS, this);
    l->Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->Grade->setColumns(colunas);
    Lista &r = *l;
    if (abreComEnter) {
        abremComEnter_.push_back(l->Grade);
        connect(l->Grade, &QAbstractItemView::doubleClicked, this, [this, &r] { abrirPedido(r.Dados); });
    }
    listas_.push_back(std::move(l));
    return r;
}

Decimal ConsultaPedidoBase::soma(ClientDataSet &d, const char *campo)
{
    Decimal s;
    if (!d.Active())
        return s;
    const int atual = d.RecNo();
    for (d.First(); !d.Eof(); d.Next())
        s += d.FieldByName(QString::fromLatin1(campo)).AsDecimal();
    if (!d.IsEmpty())
        d.setRecNo(atual);
    return s;
}

void ConsultaPedidoBase::contar(int n) { SB_Panel0->setText(QStringLiteral("%1 Registro(s) ").arg(n)); }

void ConsultaPedidoBase::abrirPedido(ClientDataSet &d)
{
    if (!d.Active() || d.IsEmpty())
        return;
    PedidoSelecionado = int(d.FieldByName(QStringLiteral("PEDIDO")).AsInteger());
    AbrirFormulario(QStringLiteral("TLCT_VENDA"));
}

QLineEdit *ConsultaPedidoBase::campoCliente(const char *nome)
{
    auto *e = ComNome(new QLineEdit(this), nome);
    e->setMaximumWidth(100);
    camposCliente_.push_back(e);
    return e;
}

std::optional<int> ConsultaPedidoBase::localizarCliente(QLineEdit *campo, QLabel *razao, const QString &aviso)
{
    bool ok = false;
    const int codigo = campo->text().trimmed().toInt(&ok);
    LinhaLida l(conexao(), QStringLiteral("SELECT CLIENTE, RAZAO FROM CLIENTE WHERE CLIENTE = :CLIENTE"));
    if (!ok || !l.p("CLIENTE", codigo).abrir()) {
        razao->clear();
        if (!aviso.isEmpty()) {
            Dialogs::Warning(aviso);
            campo->setFocus();
        }
        return std::nullopt;
    }
    razao->setText(l.t("RAZAO"));
    return l.i("CLIENTE");
}

bool ConsultaPedidoBase::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    auto *grade = qobject_cast<DBGrid *>(foco);
    if (grade) {
        if (gradesSemTeclas_)
            return false;
        if (e->key() == Qt::Key_Escape && primeiroCampo_) {
            primeiroCampo_->setFocus();
            return true;
        }
        if (TeclaEnter(e) && std::find(abremComEnter_.begin(), abremComEnter_.end(), grade) != abremComEnter_.end()) {
            for (const auto &l : listas_)
                if (l->Grade == grade)
                    abrirPedido(l->Dados);
            return true;
        }
    }
    auto *edit = qobject_cast<QLineEdit *>(foco);
    if (edit && e->key() == Qt::Key_F1 &&
        std::find(camposCliente_.begin(), camposCliente_.end(), edit) != camposCliente_.end()) {
        const QString codigo = AbrirPesquisa(QStringLiteral("TPESQUISA_CLIENTE"));
        if (!codigo.isEmpty() && codigo != QLatin1String("0"))
            edit->setText(codigo);
        return true;
    }
    if (foco && TeclaEnter(e) && !grade && enterNoCampo(foco))
        return true;
    if (escSoFecha_ && e->key() != Qt::Key_Escape)
        return false;
    return Form::FormKeyDown(e);
}

// ---------------------------------------------------------- blocked orders

TCONSULTA_PEDIDO_BLOQUEADO::TCONSULTA_PEDIDO_BLOQUEADO(Connection *conexao, QWidget *parent)
    : ConsultaPedidoBase("TCONSULTA_PEDIDO_BLOQUEADO", QStringLiteral("Pedidos Bloqueados"), conexao, parent),
      PEDIDO(novaLista(
          "PEDIDO", "dbgPedido",
          QStringLiteral("SELECT P.PEDIDO, P.EMISSAO, P.CLIENTE, C.RAZAO, C.BLOQUEADO, F.DESCRICAO AS FORMA_PAGAMENTO, "
                         "E.DESCRICAO AS NOME_ESPECIE, V.NOME AS NOME_VENDEDOR, CI.DESCRICAO AS CIDADE, CI.UF, "
                         "P.SUBTOTAL, P.DESCONTO, P.TOTAL, P.BLOQUEIO_MOTIVO FROM PEDIDO P "
                         "LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = P.FORMAPGTO LEFT JOIN ESPECIE E ON E.ESPECIE = P.ESPECIE "
                         "LEFT JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE LEFT JOIN VENDEDOR V ON V.VENDEDOR = P.VENDEDOR "
                         "LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE "
                         "WHERE P.EMPRESA = :EMPRESA AND P.SITUACAO = 'B' ORDER BY P.PEDIDO"),
          {{QStringLiteral("PEDIDO"), QStringLiteral("Pedido"), 65},
           {QStringLiteral("EMISSAO"), QStringLiteral("Emissão"), 80},
           {QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), 60},
           {QStringLiteral("RAZAO"), QStringLiteral("Razão"), 200},
           {QStringLiteral("FORMA_PAGAMENTO"), QStringLiteral("Forma de Pagamento"), 120},
           {QStringLiteral("NOME_ESPECIE"), QStringLiteral("Especie"), 90},
           {QStringLiteral("NOME_VENDEDOR"), QStringLiteral("Vendedor"), 100},
           {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 110},
           {QStringLiteral("UF"), QStringLiteral("UF"), 30},
           {QStringLiteral("SUBTOTAL"), QStringLiteral("Produtos"), 80},
           {QStringLiteral("DESCONTO"), QStringLiteral("Desconto"), 70},
           {QStringLiteral("PERCENTUAL"), QStringLiteral("%"), 50},
           {QStringLiteral("TOTAL"), QStringLiteral("Total"), 80},
           {QStringLiteral("BLOQUEIO_MOTIVO"), QStringLiteral("Motivo"), 200}}))
{
    escSoFecha_ = true;
    PEDIDO.Dados.AddCalculatedField(QStringLiteral("PERCENTUAL"), FieldType::String, 10);
    PEDIDO.Dados.OnCalcFields = [](ClientDataSet &ds) {
        const Decimal p = PercentualDesconto(ds.FieldByName(QStringLiteral("SUBTOTAL")).AsDecimal(),
                                             ds.FieldByName(QStringLiteral("DESCONTO")).AsDecimal());
        ds.FieldByName(QStringLiteral("PERCENTUAL")).setAsString(FormatFloat(QStringLiteral("0.00"), p));
    };
    lblAviso = ComNome(new QLabel(QStringLiteral("Pressione a tecla F10 - Para Liberar o Pedido"), this), "lblAviso");
    btnAtualizar = BotaoForm(this, "btnAtualizar", QStringLiteral("Atualizar"));
    btnExtrato = BotaoForm(this, "btnExtrato", QStringLiteral("&Extrato"));
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { Atualizar(); });
    connect(btnExtrato, &QPushButton::clicked, this, [this] { Extrato(); });
    auto *v = new QVBoxLayout(this);
    v->addWidget(PEDIDO.Grade, 1);
    v->addLayout(linha({lblAviso, btnAtualizar, btnExtrato}));
    v->addWidget(SB);
}

void TCONSULTA_PEDIDO_BLOQUEADO::FormShow()
{
    ConsultaPedidoBase::FormShow();
    Atualizar();
    PEDIDO.Grade->setFocus();
}

void TCONSULTA_PEDIDO_BLOQUEADO::Atualizar()
{
    AguardeProcessando espera;
    AbrirConsulta(PEDIDO.SQL, PEDIDO.Dados, {EmpresaAtual});
    contar(PEDIDO.Dados.RecordCount());
}

void TCONSULTA_PEDIDO_BLOQUEADO::Liberar()
{
    if (!PEDIDO.Dados.Active() || PEDIDO.Dados.IsEmpty())
        return;
    if (UsuarioSuper != QLatin1String("S")) {
        Dialogs::Warning(QStringLiteral("Atenção: Somente o Supervisor pode Liberar o Pedido !!!"));
        return;
    }
    const int pedido = int(PEDIDO.Dados.FieldByName(QStringLiteral("PEDIDO")).AsInteger());
    if (LiberarPedidoBloqueado(conexao(), EmpresaAtual, pedido, UsuarioAtual, NomeTerminal,
                               QDateTime::currentDateTime()) == Liberacao::Liberado)
        Dialogs::Warning(QStringLiteral("Pedido Liberado !!!"));
    else
        Dialogs::Warning(QStringLiteral("Atenção: o pedido %1 não está mais bloqueado (outra estação o alterou). "
                                        "Nada foi gravado; pressione \"Atualizar\".")
                             .arg(pedido));
}

void TCONSULTA_PEDIDO_BLOQUEADO::Extrato()
{
    if (!PEDIDO.Dados.Active() || PEDIDO.Dados.IsEmpty())
        return;
    ClienteSelecionado = int(PEDIDO.Dados.FieldByName(QStringLiteral("CLIENTE")).AsInteger());
    if (!AcessoMenu(QStringLiteral("MNUExtratodeClientes"))) {
        Dialogs::Warning(QStringLiteral("ACESSO NEGADO !!!"));
        return;
    }
    AbrirFormulario(QStringLiteral("TEXTRATO_CLIENTE"));
}

bool TCONSULTA_PEDIDO_BLOQUEADO::FormKeyDown(QKeyEvent *e)
{
    if (focusWidget() == PEDIDO.Grade) {
        if (e->key() == Qt::Key_F10) {
            Liberar();
            return true;
        }
        if (e->key() == Qt::Key_F5) {
            Extrato();
            return true;
        }
    }
    return ConsultaPedidoBase::FormKeyDown(e);
}

// -------------------------------------------------------- conditional sales

TfrmConsulta_Condicional::TfrmConsulta_Condicional(Connection *conexao, QWidget *parent)
    : ConsultaPedidoBase("TfrmConsulta_Condicional", QStringLiteral("Condicional"), conexao, parent),
      PEDIDO(novaLista("PEDIDO", "dbgPedido", QString(), colunasPedidosComCliente(), false))
{
    escSoFecha_ = true;
    calcularSituacao(PEDIDO.Dados);
    connect(PEDIDO.Grade, &QAbstractItemView::doubleClicked, this, [this] { abrirPedido(PEDIDO.Dados); });
    txtCliente = ComNome(new QLineEdit(this), "txtCliente");
    txtCliente->setMaximumWidth(100);
    lblRazao = painel(this, "lblRazao");
    lblRazao->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblRazao->setMinimumWidth(300);
    pnlTotal = painel(this, "pnlTotal");
    primeiroCampo_ = txtCliente;
    auto *v = new QVBoxLayout(this);
    v->addLayout(linha({new QLabel(QStringLiteral("Cliente"), this), txtCliente, lblRazao}));
    v->addWidget(PEDIDO.Grade, 1);
    v->addLayout(linha({new QLabel(QStringLiteral("Total R$"), this), pnlTotal}));
    v->addWidget(SB);
}

void TfrmConsulta_Condicional::FormShow()
{
    ConsultaPedidoBase::FormShow();
    Carregar(std::nullopt);
}

void TfrmConsulta_Condicional::Carregar(std::optional<int> cliente)
{
    AguardeProcessando espera;
    PEDIDO.SQL.setSQL(QString::fromLatin1(kPedidosComCliente) +
                      QStringLiteral("WHERE P.EMPRESA = :EMPRESA AND P.SITUACAO = 'C' ") +
                      (cliente ? QStringLiteral("AND P.CLIENTE = :CLIENTE ") : QString()) +
                      QStringLiteral("ORDER BY C.RAZAO, P.PEDIDO"));
    QVariantList valores{EmpresaAtual};
    if (cliente)
        valores << *cliente;
    AbrirConsulta(PEDIDO.SQL, PEDIDO.Dados, valores);
    pnlTotal->setText(valor(soma(PEDIDO.Dados, "TOTAL")));
    contar(PEDIDO.Dados.RecordCount());
}

bool TfrmConsulta_Condicional::enterNoCampo(QWidget *campo)
{
    if (campo != txtCliente || txtCliente->text().trimmed().isEmpty())
        return false;
    // a code not in the register finds nothing
    Carregar(localizarCliente(txtCliente, lblRazao).value_or(-1));
    return true;
}

// ---------------------------------------------------------------- proposals

TfrmConsulta_Proposta::TfrmConsulta_Proposta(Connection *conexao, QWidget *parent)
    : ConsultaPedidoBase("TfrmConsulta_Proposta", QStringLiteral("Propostas"), conexao, parent),
      PEDIDO(novaLista("PEDIDO", "dbgPedido", QString(),
                       {{QStringLiteral("EMISSAO"), QStringLiteral("Emissão"), 80},
                        {QStringLiteral("PEDIDO"), QStringLiteral("Pedido"), 70},
                        {QStringLiteral("RAZAO"), QStringLiteral("Razão"), 300},
                        {QStringLiteral("TOTAL"), QStringLiteral("Total"), 90}},
                       false))
{
    escSoFecha_ = true;
    connect(PEDIDO.Grade, &QAbstractItemView::doubleClicked, this, [this] { abrirPedido(PEDIDO.Dados); });
    txtCliente = campoCliente("txtCliente");
    lblRazao = painel(this, "lblRazao");
    lblRazao->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblRazao->setMinimumWidth(300);
    memAnotacao = ComNome(new QPlainTextEdit(this), "memAnotacao");
    memAnotacao->setReadOnly(true);
    memAnotacao->setMaximumHeight(90);
    primeiroCampo_ = txtCliente;
    connect(PEDIDO.DS, &DataSource::dataChanged, this, [this] {
        memAnotacao->setPlainText(PEDIDO.Dados.Active() && !PEDIDO.Dados.IsEmpty()
                                      ? PEDIDO.Dados.FieldByName(QStringLiteral("ANOTACAO")).AsString()
                                      : QString());
    });
    auto *v = new QVBoxLayout(this);
    v->addLayout(linha({new QLabel(QStringLiteral("Cliente"), this), txtCliente, lblRazao}));
    v->addWidget(PEDIDO.Grade, 1);
    v->addWidget(new QLabel(QStringLiteral("Anotações"), this));
    v->addWidget(memAnotacao);
    v->addWidget(SB);
}

void TfrmConsulta_Proposta::FormShow()
{
    ConsultaPedidoBase::FormShow();
    Carregar(std::nullopt);
}

void TfrmConsulta_Proposta::Carregar(std::optional<int> cliente)
{
    AguardeProcessando espera;
    PEDIDO.SQL.setSQL(QStringLiteral("SELECT P.EMISSAO, P.PEDIDO, P.CLIENTE, C.RAZAO, C.FANTASIA, P.ANOTACAO, P.TOTAL "
                                     "FROM PEDIDO P LEFT JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE "
                                     "WHERE P.EMPRESA = :EMPRESA AND P.SITUACAO = 'P' ") +
                      (cliente ? QStringLiteral("AND P.CLIENTE = :CLIENTE ") : QString()) +
                      QStringLiteral("ORDER BY C.RAZAO, P.PEDIDO"));
    QVariantList valores{EmpresaAtual};
    if (cliente)
        valores << *cliente;
    AbrirConsulta(PEDIDO.SQL, PEDIDO.Dados, valores);
    memAnotacao->setPlainText(PEDIDO.Dados.IsEmpty() ? QString()
                                                     : PEDIDO.Dados.FieldByName(QStringLiteral("ANOTACAO")).AsString());
    contar(PEDIDO.Dados.RecordCount());
}

bool TfrmConsulta_Proposta::enterNoCampo(QWidget *campo)
{
    if (campo != txtCliente || txtCliente->text().trimmed().isEmpty())
        return false;
    if (const auto c = localizarCliente(txtCliente, lblRazao, QStringLiteral("Registro não localizado !!!")))
        Carregar(c);
    return true;
}

// --------------------------------------------------------- orders of a period

TCONSULTA_PEDIDO::TCONSULTA_PEDIDO(Connection *conexao, QWidget *parent)
    : ConsultaPedidoBase("TCONSULTA_PEDIDO", QStringLiteral("Consulta"), conexao, parent),
      PEDIDO(novaLista("PEDIDO", "dbgPedido", QString(), [] {
          std::vector<GridColumn> c = colunasPedidosComCliente();
          c.insert(c.begin(), {QStringLiteral("SEQUENCIA"), QStringLiteral("Sequencia"), 60});
          return c;
      }()))
{
    calcularSituacao(PEDIDO.Dados);
    PEDIDO.Dados.AddCalculatedField(QStringLiteral("SEQUENCIA"), FieldType::Integer, 0);
    auto situacao = PEDIDO.Dados.OnCalcFields;
    PEDIDO.Dados.OnCalcFields = [situacao](ClientDataSet &ds) {
        situacao(ds);
        ds.FieldByName(QStringLiteral("SEQUENCIA")).setAsInteger(ds.RecNo());
    };
    // a month of orders: the grid reads its first rows first, the panels
    // count and sum them in the engine
    PEDIDO.Dados.PacketRecords = 100;
    txtDataInicial = CampoData(this, "txtDataInicial", DataInicial);
    txtDataFinal = CampoData(this, "txtDataFinal", DataFinal);
    btnFaturado = BotaoForm(this, "btnFaturado", QStringLiteral("Processar Pedido Faturado"));
    btnNaoFaturado = BotaoForm(this, "btnNaoFaturado", QStringLiteral("Processar Pedido Não Faturado"));
    connect(btnFaturado, &QPushButton::clicked, this, [this] { Processar(true); });
    connect(btnNaoFaturado, &QPushButton::clicked, this, [this] { Processar(false); });
    pnlQuantidade = painel(this, "pnlQuantidade");
    pnlTotal = painel(this, "pnlTotal");
    primeiroCampo_ = txtDataInicial;
    auto *v = new QVBoxLayout(this);
    v->addLayout(linha({new QLabel(QStringLiteral("Período"), this), txtDataInicial, txtDataFinal, btnFaturado,
                        btnNaoFaturado}));
    v->addWidget(PEDIDO.Grade, 1);
    v->addLayout(linha({new QLabel(QStringLiteral("Pedidos"), this), pnlQuantidade,
                        new QLabel(QStringLiteral("Total R$"), this), pnlTotal}));
    v->addWidget(SB);
}

void TCONSULTA_PEDIDO::Processar(bool faturados)
{
    const QDate inicio = DataDoCampo(txtDataInicial), fim = DataDoCampo(txtDataFinal);
    AguardeProcessando espera;
    // the panels: approved orders, or every other situation of the period
    LinhaLida t(conexao(), QStringLiteral("SELECT COUNT(*) AS N, COALESCE(SUM(TOTAL), 0) AS TOTAL FROM PEDIDO WHERE "
                                          "EMPRESA = :EMPRESA AND EMISSAO BETWEEN :INICIO AND :FIM AND ") +
                               (faturados ? QStringLiteral("SITUACAO = 'S'") : QStringLiteral("SITUACAO <> 'S'")));
    t.p("EMPRESA", EmpresaAtual).p("INICIO", inicio).p("FIM", fim).abrir();
    pnlQuantidade->setText(FormatFloat(QStringLiteral("###,###0"), Decimal(t.i("N"))));
    pnlTotal->setText(valor(t.d("TOTAL")));
    // the grid: the approved ones, or those still open, blocked or released
    PEDIDO.SQL.setSQL(QString::fromLatin1(kPedidosComCliente) +
                      QStringLiteral("WHERE P.EMPRESA = :EMPRESA AND P.EMISSAO BETWEEN :INICIO AND :FIM AND ") +
                      (faturados ? QStringLiteral("P.SITUACAO = 'S' ") : QStringLiteral("P.SITUACAO IN ('N', 'B', 'L') ")) +
                      QStringLiteral("ORDER BY C.RAZAO, P.PEDIDO"));
    AbrirConsulta(PEDIDO.SQL, PEDIDO.Dados, {EmpresaAtual, inicio, fim});
}

// ------------------------------------------------------- orders of a customer

TCONSULTA_VENDA::TCONSULTA_VENDA(Connection *conexao, QWidget *parent)
    : ConsultaPedidoBase("TCONSULTA_VENDA", QStringLiteral("CONSULTA VENDA"), conexao, parent),
      PEDIDO(novaLista("PEDIDO", "dbgPedido",
                       QStringLiteral("SELECT P.EMISSAO, P.PEDIDO, F.DESCRICAO, V.NOME AS NOME_VENDEDOR, P.SUBTOTAL, "
                                      "P.DESCONTO, P.ENTRADA, P.TOTAL FROM PEDIDO P "
                                      "LEFT JOIN VENDEDOR V ON V.VENDEDOR = P.VENDEDOR "
                                      "LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = P.FORMAPGTO "
                                      "WHERE P.EMPRESA = :EMPRESA AND P.CLIENTE = :CLIENTE "
                                      "ORDER BY P.EMISSAO DESC, P.PEDIDO DESC"),
                       {{QStringLiteral("EMISSAO"), QStringLiteral("Emissão"), 80},
                        {QStringLiteral("PEDIDO"), QStringLiteral("Pedido"), 70},
                        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200},
                        {QStringLiteral("NOME_VENDEDOR"), QStringLiteral("Vendedor"), 150},
                        {QStringLiteral("TOTAL"), QStringLiteral("Total"), 90}}))
{
    txtCliente = campoCliente("txtCliente");
    lblRazao = painel(this, "lblRazao");
    lblRazao->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblRazao->setMinimumWidth(300);
    primeiroCampo_ = txtCliente;
    auto *v = new QVBoxLayout(this);
    v->addLayout(linha({new QLabel(QStringLiteral("Cliente"), this), txtCliente, lblRazao}));
    v->addWidget(PEDIDO.Grade, 1);
    v->addWidget(SB);
}

bool TCONSULTA_VENDA::enterNoCampo(QWidget *campo)
{
    if (campo != txtCliente)
        return false;
    const auto c = localizarCliente(txtCliente, lblRazao, QStringLiteral("Registro não localizado !!!"));
    if (!c)
        return true;
    AguardeProcessando espera;
    AbrirConsulta(PEDIDO.SQL, PEDIDO.Dados, {EmpresaAtual, *c});
    contar(PEDIDO.Dados.RecordCount());
    PEDIDO.Grade->setFocus();
    return true;
}

// ------------------------------------------------- items bought by a customer

TCONSULTA_VENDA_CLIENTE::TCONSULTA_VENDA_CLIENTE(Connection *conexao, QWidget *parent)
    : ConsultaPedidoBase("TCONSULTA_VENDA_CLIENTE", QStringLiteral("CONSULTA VENDA CLIENTE"), conexao, parent),
      ITEM(novaLista(
          "ITEM", "dbgItem",
          QStringLiteral("SELECT P.EMISSAO, P.PEDIDO, I.PRODUTO, PR.REFERENCIA, PR.DESCRICAO, M.DESCRICAO AS MARCA, "
                         "I.QTD, I.VALOR, I.DESCONTO, (I.VALOR - COALESCE(I.DESCONTO, 0)) * I.QTD AS TOTAL, "
                         "E.DESCRICAO AS ESPECIE, F.DESCRICAO AS PLANO_PAGAMENTO, V.NOME AS NOME_VENDEDOR "
                         "FROM PEDIDO P JOIN PEDIDO_ITEM I ON I.EMPRESA = P.EMPRESA AND I.PEDIDO = P.PEDIDO "
                         "LEFT JOIN PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.PRODUTO = I.PRODUTO "
                         "LEFT JOIN MARCA M ON M.MARCA = PR.MARCA LEFT JOIN VENDEDOR V ON V.VENDEDOR = P.VENDEDOR "
                         "LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = P.FORMAPGTO LEFT JOIN ESPECIE E ON E.ESPECIE = P.ESPECIE "
                         "WHERE P.EMPRESA = :EMPRESA AND P.CLIENTE = :CLIENTE AND P.SITUACAO = 'S' AND "
                         "P.EMISSAO BETWEEN :INICIO AND :FIM ORDER BY P.EMISSAO DESC, P.PEDIDO DESC, I.ITEM"),
          {{QStringLiteral("EMISSAO"), QStringLiteral("Emissão"), 80},
           {QStringLiteral("PEDIDO"), QStringLiteral("Pedido"), 60},
           {QStringLiteral("PRODUTO"), QStringLiteral("Produto"), 60},
           {QStringLiteral("REFERENCIA"), QStringLiteral("Referência"), 80},
           {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200},
           {QStringLiteral("MARCA"), QStringLiteral("Marca"), 90},
           {QStringLiteral("QTD"), QStringLiteral("Quantidade"), 70},
           {QStringLiteral("VALOR"), QStringLiteral("Valor"), 70},
           {QStringLiteral("DESCONTO"), QStringLiteral("Desconto"), 70},
           {QStringLiteral("TOTAL"), QStringLiteral("Total"), 80},
           {QStringLiteral("ESPECIE"), QStringLiteral("Espécie"), 90},
           {QStringLiteral("PLANO_PAGAMENTO"), QStringLiteral("Forma Pagamento"), 110}}))
{
    txtCliente = campoCliente("txtCliente");
    lblRazao = painel(this, "lblRazao");
    lblRazao->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblRazao->setMinimumWidth(300);
    txtDataInicial = CampoData(this, "txtDataInicial", DataInicial);
    txtDataFinal = CampoData(this, "txtDataFinal", DataFinal);
    pnlTotal = painel(this, "pnlTotal");
    btnImprimir = BotaoForm(this, "btnImprimir", QStringLiteral("&Imprimir"));
    connect(btnImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    primeiroCampo_ = txtCliente;
    auto *v = new QVBoxLayout(this);
    v->addLayout(linha({new QLabel(QStringLiteral("Cliente"), this), txtCliente, lblRazao}));
    v->addLayout(linha({new QLabel(QStringLiteral("Período"), this), txtDataInicial, txtDataFinal}));
    v->addWidget(ITEM.Grade, 1);
    v->addLayout(linha({btnImprimir, new QLabel(QStringLiteral("Total R$"), this), pnlTotal}));
    v->addWidget(SB);
}

void TCONSULTA_VENDA_CLIENTE::FormShow()
{
    ConsultaPedidoBase::FormShow();
    if (VIVudorov && VIVudorov->CLIENTE.Active() && !VIVudorov->CLIENTE.IsEmpty()) {
        txtCliente->setText(VIVudorov->CLIENTE.FieldByName(QStringLiteral("CLIENTE")).AsString());
        cliente_ = localizarCliente(txtCliente, lblRazao);
    }
    txtCliente->setFocus();
}

void TCONSULTA_VENDA_CLIENTE::Carregar()
{
    const QDate inicio = DataDoCampo(txtDataInicial), fim = DataDoCampo(txtDataFinal);
    if (!cliente_) {
        Dialogs::Warning(QStringLiteral("Registro não encontrado !!!"));
        txtCliente->setFocus();
        return;
    }
    AguardeProcessando espera;
    AbrirConsulta(ITEM.SQL, ITEM.Dados, {EmpresaAtual, *cliente_, inicio, fim});
    pnlTotal->setText(valor(soma(ITEM.Dados, "TOTAL")));
    contar(ITEM.Dados.RecordCount());
}

bool TCONSULTA_VENDA_CLIENTE::CarregarCliente()
{
    cliente_ = localizarCliente(txtCliente, lblRazao, QStringLiteral("Registro não encontrado !!!"));
    return cliente_.has_value();
}

bool TCONSULTA_VENDA_CLIENTE::enterNoCampo(QWidget *campo)
{
    if (campo == txtCliente) {
        if (CarregarCliente())
            txtDataInicial->setFocus();
        return true;
    }
    if (campo == txtDataFinal) {
        Carregar();
        return true;
    }
    return false;
}

void TCONSULTA_VENDA_CLIENTE::Imprimir()
{
    TextReport RELATORIO;
    Imprimir(RELATORIO, true);
}

void TCONSULTA_VENDA_CLIENTE::Imprimir(TextReport &rel, bool fechar)
{
    std::vector<LinhaVendaCliente> linhas;
    ClientDataSet &d = ITEM.Dados;
    if (d.Active())
        for (d.First(); !d.Eof(); d.Next())
            linhas.push_back({dbvalue::toDate(d.FieldByName(QStringLiteral("EMISSAO")).Value()),
                              int(d.FieldByName(QStringLiteral("PEDIDO")).AsInteger()),
                              int(d.FieldByName(QStringLiteral("PRODUTO")).AsInteger()),
                              d.FieldByName(QStringLiteral("PLANO_PAGAMENTO")).AsString(),
                              d.FieldByName(QStringLiteral("ESPECIE")).AsString(),
                              d.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                              d.FieldByName(QStringLiteral("QTD")).AsDecimal(),
                              d.FieldByName(QStringLiteral("VALOR")).AsDecimal(),
                              d.FieldByName(QStringLiteral("DESCONTO")).AsDecimal(),
                              d.FieldByName(QStringLiteral("TOTAL")).AsDecimal()});
    ImprimirVendasCliente(rel, linhas, txtDataInicial->text(), txtDataFinal->text(), fechar);
}

// -------------------------------------- orders by document situation

TfrmConsulta_Pedido_Situacao::TfrmConsulta_Pedido_Situacao(Connection *conexao, QWidget *parent)
    : ConsultaPedidoBase("TfrmConsulta_Pedido_Situacao", QStringLiteral("Consulta Pedido Situação"), conexao, parent),
      VENDEDOR(novaLista("VENDEDOR", "dbgVendedor",
                         QStringLiteral("SELECT P.VENDEDOR, V.NOME, COUNT(*) AS PEDIDOS, SUM(P.TOTAL) AS TOTAL "
                                        "FROM PEDIDO P LEFT JOIN VENDEDOR V ON V.VENDEDOR = P.VENDEDOR "
                                        "WHERE P.EMPRESA = :EMPRESA AND P.SITUACAO_DOCUMENTO = :SITUACAO AND "
                                        "P.EMISSAO BETWEEN :INICIO AND :FIM GROUP BY P.VENDEDOR, V.NOME ORDER BY 2, 1"),
                         {{QStringLiteral("VENDEDOR"), QStringLiteral("Código"), 60},
                          {QStringLiteral("NOME"), QStringLiteral("Nome"), 200},
                          {QStringLiteral("PEDIDOS"), QStringLiteral("Pedido(S)"), 70},
                          {QStringLiteral("TOTAL"), QStringLiteral("Total R$"), 90}},
                         false)),
      PEDIDO(novaLista("PEDIDO", "dbgPedido",
                       QStringLiteral("SELECT P.PEDIDO, P.EMISSAO, P.CLIENTE, C.RAZAO, CI.DESCRICAO AS CIDADE, CI.UF, "
                                      "P.TOTAL, P.ANOTACAO FROM PEDIDO P LEFT JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE "
                                      "LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE WHERE P.EMPRESA = :EMPRESA AND "
                                      "P.SITUACAO_DOCUMENTO = :SITUACAO AND P.EMISSAO BETWEEN :INICIO AND :FIM AND "
                                      "P.VENDEDOR = :VENDEDOR ORDER BY C.RAZAO, P.PEDIDO"),
                       {{QStringLiteral("PEDIDO"), QStringLiteral("Pedido"), 60},
                        {QStringLiteral("EMISSAO"), QStringLiteral("Emissão"), 80},
                        {QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), 60},
                        {QStringLiteral("RAZAO"), QStringLiteral("Razão Social"), 200},
                        {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 120},
                        {QStringLiteral("UF"), QStringLiteral("UF"), 30},
                        {QStringLiteral("TOTAL"), QStringLiteral("Total R$"), 90}},
                       false)),
      PRODUTO(novaLista("PRODUTO", "dbgProduto",
                        QStringLiteral("SELECT I.PRODUTO, PR.DESCRICAO, SUM(I.QTD) AS QTD, "
                                       "SUM((I.VALOR - COALESCE(I.DESCONTO, 0)) * I.QTD) AS TOTAL FROM PEDIDO P "
                                       "JOIN PEDIDO_ITEM I ON I.EMPRESA = P.EMPRESA AND I.PEDIDO = P.PEDIDO "
                                       "LEFT JOIN PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.PRODUTO = I.PRODUTO "
                                       "WHERE P.EMPRESA = :EMPRESA AND P.SITUACAO_DOCUMENTO = :SITUACAO AND "
                                       "P.EMISSAO BETWEEN :INICIO AND :FIM AND P.VENDEDOR = :VENDEDOR "
                                       "GROUP BY I.PRODUTO, PR.DESCRICAO ORDER BY 2, 1"),
                        {{QStringLiteral("PRODUTO"), QStringLiteral("Produto"), 60},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 220},
                         {QStringLiteral("QTD"), QStringLiteral("QTD"), 70},
                         {QStringLiteral("TOTAL"), QStringLiteral("Total R$"), 90}},
                        false))
{
    gradesSemTeclas_ = true;
    connect(VENDEDOR.Grade, &QAbstractItemView::doubleClicked, this, [this] { CarregarVendedor(); });
    connect(PEDIDO.Grade, &QAbstractItemView::doubleClicked, this, [this] { abrirPedido(PEDIDO.Dados); });
    txtSituacao = ComNome(new QLineEdit(QStringLiteral("1"), this), "txtSituacao");
    txtSituacao->setMaximumWidth(80);
    lblSituacao = painel(this, "lblSituacao");
    lblSituacao->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblSituacao->setMinimumWidth(250);
    txtDataInicial = CampoData(this, "txtDataInicial", DataInicial);
    txtDataFinal = CampoData(this, "txtDataFinal", DataFinal);
    btnImprimir = BotaoForm(this, "btnImprimir", QStringLiteral("Imprimir"));
    connect(btnImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    primeiroCampo_ = txtSituacao;
    auto *v = new QVBoxLayout(this);
    v->addLayout(linha({new QLabel(QStringLiteral("Situação"), this), txtSituacao, lblSituacao,
                        new QLabel(QStringLiteral("Período"), this), txtDataInicial, txtDataFinal}));
    auto *meio = new QHBoxLayout;
    meio->addWidget(VENDEDOR.Grade, 1);
    meio->addWidget(PEDIDO.Grade, 2);
    v->addLayout(meio, 1);
    v->addWidget(PRODUTO.Grade, 1);
    v->addLayout(linha({btnImprimir}));
    v->addWidget(SB);
}

bool TfrmConsulta_Pedido_Situacao::enterNoCampo(QWidget *campo)
{
    if (campo == txtSituacao) {
        bool ok = false;
        const int codigo = txtSituacao->text().trimmed().toInt(&ok);
        LinhaLida l(conexao(), QStringLiteral("SELECT CODIGO, DESCRICAO FROM SITUACAO_PEDIDO WHERE CODIGO = :CODIGO"));
        if (ok && l.p("CODIGO", codigo).abrir()) {
            situacao_ = codigo;
            nomeSituacao_ = l.t("DESCRICAO");
        } else {
            situacao_.reset();
            nomeSituacao_.clear();
        }
        lblSituacao->setText(nomeSituacao_);
        SelectNext();
        return true;
    }
    if (campo == txtDataFinal) {
        CarregarVendedores();
        return true;
    }
    return false;
}

void TfrmConsulta_Pedido_Situacao::CarregarVendedores()
{
    inicio_ = DataDoCampo(txtDataInicial);
    fim_ = DataDoCampo(txtDataFinal);
    AguardeProcessando espera;
    // a code not in the register lists nothing
    AbrirConsulta(VENDEDOR.SQL, VENDEDOR.Dados, {EmpresaAtual, situacao_.value_or(-1), inicio_, fim_});
    AbrirConsulta(PEDIDO.SQL, PEDIDO.Dados, {EmpresaAtual, -1, inicio_, fim_, -1});
    AbrirConsulta(PRODUTO.SQL, PRODUTO.Dados, {EmpresaAtual, -1, inicio_, fim_, -1});
    contar(VENDEDOR.Dados.RecordCount());
}

void TfrmConsulta_Pedido_Situacao::CarregarVendedor()
{
    if (!VENDEDOR.Dados.Active() || VENDEDOR.Dados.IsEmpty())
        return;
    const int vendedor = int(VENDEDOR.Dados.FieldByName(QStringLiteral("VENDEDOR")).AsInteger());
    AguardeProcessando espera;
    AbrirConsulta(PEDIDO.SQL, PEDIDO.Dados, {EmpresaAtual, situacao_.value_or(-1), inicio_, fim_, vendedor});
    AbrirConsulta(PRODUTO.SQL, PRODUTO.Dados, {EmpresaAtual, situacao_.value_or(-1), inicio_, fim_, vendedor});
    contar(PEDIDO.Dados.RecordCount());
}

void TfrmConsulta_Pedido_Situacao::Imprimir()
{
    TextReport RELATORIO;
    Imprimir(RELATORIO, true);
}

void TfrmConsulta_Pedido_Situacao::Imprimir(TextReport &rel, bool fechar)
{
    CabecalhoProdutosSituacao cab{nomeSituacao_, QString(), txtDataInicial->text(), txtDataFinal->text(), 0};
    if (VENDEDOR.Dados.Active() && !VENDEDOR.Dados.IsEmpty()) {
        cab.vendedor = int(VENDEDOR.Dados.FieldByName(QStringLiteral("VENDEDOR")).AsInteger());
        cab.nomeVendedor = VENDEDOR.Dados.FieldByName(QStringLiteral("NOME")).AsString();
    }
    std::vector<LinhaProdutoSituacao> linhas;
    ClientDataSet &d = PRODUTO.Dados;
    if (d.Active())
        for (d.First(); !d.Eof(); d.Next())
            linhas.push_back({int(d.FieldByName(QStringLiteral("PRODUTO")).AsInteger()),
                              d.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                              d.FieldByName(QStringLiteral("QTD")).AsDecimal(),
                              d.FieldByName(QStringLiteral("TOTAL")).AsDecimal()});
    ImprimirProdutosSituacao(rel, linhas, cab, fechar);
}

bool TfrmConsulta_Pedido_Situacao::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1 && focusWidget() == txtSituacao) {
        const QString codigo = AbrirPesquisa(QStringLiteral("TPESQUISA_SITUACAO_PEDIDO"));
        if (!codigo.isEmpty() && codigo != QLatin1String("0"))
            txtSituacao->setText(codigo);
        return true;
    }
    return ConsultaPedidoBase::FormKeyDown(e);
}

// ------------------------------------- order by the salesperson's number

TFrmConsultaPedidoVendedor::TFrmConsultaPedidoVendedor(Connection *conexao, QWidget *parent)
    : Form(parent), conexao_(&ConexaoDoFormulario(conexao))
{
    setObjectName(QStringLiteral("TFrmConsultaPedidoVendedor"));
    setCaption(QStringLiteral("Pedido Vendedor"));
    setKeyPreview(true);
    setNavigationKeys(true);
    txtPedidoVendedor = ComNome(new QLineEdit(this), "txtPedidoVendedor");
    txtPedidoERP = ComNome(new QLineEdit(this), "txtPedidoERP");
    txtPedidoERP->setReadOnly(true);
    btnOK = BotaoForm(this, "btnOK", QStringLiteral("OK"));
    btnAbrir = BotaoForm(this, "btnAbrir", QStringLiteral("...."));
    btnSair = BotaoForm(this, "btnSair", QStringLiteral("Sair"));
    connect(btnOK, &QPushButton::clicked, this, [this] { Localizar(); });
    connect(btnAbrir, &QPushButton::clicked, this, [] { AbrirFormulario(QStringLiteral("TLCT_VENDA")); });
    connect(btnSair, &QPushButton::clicked, this, [this] { Close(); });
    auto *v = new QVBoxLayout(this);
    v->addLayout(linha({new QLabel(QStringLiteral("Pedido Vendedor"), this), txtPedidoVendedor, btnOK}));
    v->addLayout(linha({new QLabel(QStringLiteral("Pedido ERP"), this), txtPedidoERP, btnAbrir}));
    v->addLayout(linha({btnSair}));
}

void TFrmConsultaPedidoVendedor::Localizar()
{
    bool ok = false;
    const int numero = txtPedidoVendedor->text().trimmed().toInt(&ok);
    const std::optional<int> pedido = ok ? PedidoDoVendedor(*conexao_, EmpresaAtual, numero) : std::nullopt;
    if (!pedido) {
        txtPedidoERP->clear();
        Dialogs::Warning(QStringLiteral("Pedido não encontrado !"));
        return;
    }
    PedidoSelecionado = *pedido;
    txtPedidoERP->setText(QString::number(*pedido));
}

bool TFrmConsultaPedidoVendedor::FormKeyDown(QKeyEvent *e)
{
    if (TeclaEnter(e) && focusWidget() == txtPedidoVendedor) {
        Localizar();
        return true;
    }
    return Form::FormKeyDown(e);
}

[[gnu::cold]] void RegistrarConsultasPedido()
{
    FormRegistry::registrar(QStringLiteral("TCONSULTA_PEDIDO_BLOQUEADO"), [] { return new TCONSULTA_PEDIDO_BLOQUEADO; });
    FormRegistry::registrar(QStringLiteral("TfrmConsulta_Condicional"), [] { return new TfrmConsulta_Condicional; });
    FormRegistry::registrar(QStringLiteral("TfrmConsulta_Proposta"), [] { return new TfrmConsulta_Proposta; });
    FormRegistry::registrar(QStringLiteral("TCONSULTA_PEDIDO"), [] { return new TCONSULTA_PEDIDO; });
    FormRegistry::registrar(QStringLiteral("TCONSULTA_VENDA"), [] { return new TCONSULTA_VENDA; });
    FormRegistry::registrar(QStringLiteral("TCONSULTA_VENDA_CLIENTE"), [] { return new TCONSULTA_VENDA_CLIENTE; });
    FormRegistry::registrar(QStringLiteral("TfrmConsulta_Pedido_Situacao"), [] { return new TfrmConsulta_Pedido_Situacao; });
    FormRegistry::registrar(QStringLiteral("TFrmConsultaPedidoVendedor"), [] { return new TFrmConsultaPedidoVendedor; });
}
