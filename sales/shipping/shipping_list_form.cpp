#include "shipping_list_form.h"

#include "route_forms.h"
#include "shipping_prints.h"

#include "core/access/form_launcher.h"
#include "core/access/supervisor_release.h"
#include "core/access/menu_access.h"
#include "core/data/connection.h"
#include "core/data/named_statement.h"
#include "core/forms/search_form.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/report/report_output.h"
#include "core/ui/actions.h"
#include "core/ui/dialogs.h"
#include "core/kernel/startup.h"
#include "core/utils/text_routines.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTableWidget>
#include <QTime>
#include <QToolBar>
#include <QVBoxLayout>

using namespace sql_nomeado;

namespace
{

QLabel *rotulo(const QString &nome, QWidget *pai)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(90);
    return l;
}

QLineEdit *campo(const QString &nome, QWidget *pai, int largura)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setMaximumWidth(largura);
    return e;
}

const char *const kColunas[] = {"X",         "Pedido", "Emissão", "Cliente",         "Fantasia", "Cidade", "UF",
                                "Produtos",  "Desconto", "Total", "Plano Pagamento", "Especie",  "Vendedor"};

} // namespace

TLCT_ROMANEIO::TLCT_ROMANEIO(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TLCT_ROMANEIO"));
    setCaption(QStringLiteral("Romaneio"));
    setKeyPreview(true);
    resize(1000, 640);
    auto *raiz = new QVBoxLayout(this);

    ActionList_Botoes = new ActionList(this, QStringLiteral("ActionList_Botoes"));
    AdicionarAcoesPadrao(ActionList_Botoes, {2, 3, 4, 5, 6, 9});
    if (Action *sair = ActionList_Botoes->byTag(9))
        sair->setShortcut(QKeySequence());
    ActionList_Botoes->add(QStringLiteral("acFerramentas"), QStringLiteral("Ferra&mentas"), 10);
    ActionList_Botoes->OnExecute = [this](Action &a) { Manutencao(a.Tag()); };
    TB_OPCAO = BarraAcoes(this, ActionList_Botoes,
                          {{"BT_Novo", 2}, {"BT_Alterar", 3}, {"BT_Excluir", 4}, {"", 0}, {"BT_Gravar", 5},
                           {"BT_Cancelar", 6}, {"", 0}, {"BT_Ferramentas", 10}, {"BT_Sair", 9}});
    raiz->addWidget(TB_OPCAO);

    auto *cab = new QGridLayout;
    raiz->addLayout(cab);
    int l = 0;
    auto par = [&](const char *texto, QWidget *w, int linha, int col) {
        cab->addWidget(new QLabel(QString::fromUtf8(texto), this), linha, col);
        cab->addWidget(w, linha, col + 1);
    };
    txtRomaneio = campo(QStringLiteral("txtRomaneio"), this, 100);
    lblUltimo = rotulo(QStringLiteral("lblUltimo"), this);
    par("Romaneio", txtRomaneio, l, 0);
    par("Último", lblUltimo, l, 2);
    lblSituacao = rotulo(QStringLiteral("lblSituacao"), this);
    par("Situação", lblSituacao, l++, 4);
    txtCodigoRota = campo(QStringLiteral("txtCodigoRota"), this, 100);
    txtCodigoRota->setToolTip(QStringLiteral("Pressione [F1]"));
    txtRota = campo(QStringLiteral("txtRota"), this, 520);
    txtRota->setMaxLength(255);
    par("Código Rota", txtCodigoRota, l, 0);
    par("Rota", txtRota, l++, 2);
    txtTransportador = campo(QStringLiteral("txtTransportador"), this, 100);
    txtTransportador->setToolTip(QStringLiteral("Pressione [F1]"));
    lblNomeTransportador = rotulo(QStringLiteral("lblNomeTransportador"), this);
    par("Transportador", txtTransportador, l, 0);
    cab->addWidget(lblNomeTransportador, l++, 2, 1, 2);
    lblUsuario = rotulo(QStringLiteral("lblUsuario"), this);
    lblTerminal = rotulo(QStringLiteral("lblTerminal"), this);
    lblData = rotulo(QStringLiteral("lblData"), this);
    lblHora = rotulo(QStringLiteral("lblHora"), this);
    par("Usuário", lblUsuario, l, 0);
    par("Terminal", lblTerminal, l, 2);
    par("Data", lblData, l, 4);
    par("Hora", lblHora, l++, 6);
    lblPesoBruto = rotulo(QStringLiteral("lblPesoBruto"), this);
    lblPesoLiquido = rotulo(QStringLiteral("lblPesoLiquido"), this);
    lblPedidos = rotulo(QStringLiteral("lblPedidos"), this);
    lblTotal = rotulo(QStringLiteral("lblTotal"), this);
    par("Peso Bruto", lblPesoBruto, l, 0);
    par("Peso Líquido", lblPesoLiquido, l, 2);
    par("Quantidade Pedidos", lblPedidos, l, 4);
    par("Total Pedidos", lblTotal, l++, 6);
    for (QLineEdit *e : {txtCodigoRota, txtRota})
        connect(e, &QLineEdit::textEdited, this, [e](const QString &t) {
            if (t != t.toUpper()) {
                const int p = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(p);
            }
        });

    dbgPedidos = new QTableWidget(0, int(std::size(kColunas)), this);
    dbgPedidos->setObjectName(QStringLiteral("dbgPedidos"));
    QStringList titulos;
    for (const char *t : kColunas)
        titulos << QString::fromUtf8(t);
    dbgPedidos->setHorizontalHeaderLabels(titulos);
    dbgPedidos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgPedidos->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgPedidos->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgPedidos->setColumnWidth(0, 28);
    connect(dbgPedidos, &QTableWidget::cellDoubleClicked, this, [this] { abrirPedido(); });
    raiz->addWidget(dbgPedidos, 1);

    pnProcessos = new QGroupBox(QStringLiteral("Processos"), this);
    pnProcessos->setObjectName(QStringLiteral("pnProcessos"));
    pnProcessos->setStyleSheet(QStringLiteral("QGroupBox::title { color: yellow; }"));
    auto *proc = new QGridLayout(pnProcessos);
    int k = 0;
    auto caixa = [&](const char *nome, const char *texto) {
        auto *c = new QCheckBox(QString::fromUtf8(texto), pnProcessos);
        c->setObjectName(QString::fromLatin1(nome));
        c->setEnabled(false);
        proc->addWidget(c, k / 3, k % 3);
        ++k;
        return c;
    };
    chkPedido = caixa("chkPedido", "Pedido Atualizado");
    chkEstoque = caixa("chkEstoque", "Estoque Atualizado");
    chkFinanceiro = caixa("chkFinanceiro", "Financeiro Gerado");
    chkPedidosEmitidos = caixa("chkPedidosEmitidos", "Pedidos Emitidos");
    chkCarregamento = caixa("chkCarregamento", "Romaneio de Carregamento");
    chkEntrega = caixa("chkEntrega", "Romaneio de Entrega");
    pnProcessos->hide();
    raiz->addWidget(pnProcessos);

    auto *dicas = new QLabel(QStringLiteral("<F6>  = Abrir Pedido    <F7> = Abrir Financeiro    <F8>  = Abrir Nota "
                                            "Fiscal    <F10>= Ferramentas"),
                             this);
    dicas->setObjectName(QStringLiteral("lblDicas"));
    raiz->addWidget(dicas);
    SB_OPCAO = new QStatusBar(this);
    SB_OPCAO->setObjectName(QStringLiteral("SB_OPCAO"));
    SB_OPCAO->setSizeGripEnabled(false);
    int i = 0;
    for (const char *t : {"F2 - Novo", "F3 - Alterar", "F4 - Excluir", "F5 - Gravar", "F6 - Cancelar"}) {
        auto *p = new QLabel(QString::fromLatin1(t), SB_OPCAO);
        p->setObjectName(QStringLiteral("SB_Panel%1").arg(i++));
        SB_OPCAO->addPermanentWidget(p);
    }
    raiz->addWidget(SB_OPCAO);

    MNURapido = new QMenu(this);
    MNURapido->setObjectName(QStringLiteral("MNURapido"));
    auto entrada = [&](const char *nome, const char *texto, void (TLCT_ROMANEIO::*f)()) {
        QAction *a = MNURapido->addAction(QString::fromUtf8(texto));
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, [this, f] { (this->*f)(); });
        return a;
    };
    MNUAprovar = entrada("MNUAprovar", "&A - Faturar", &TLCT_ROMANEIO::Aprovar);
    entrada("MNUEmitirPedidos", "&B - Emitir Pedidos", &TLCT_ROMANEIO::EmitirPedido);
    entrada("MNUCarregamento", "&C - Romaneio - Carregamento", &TLCT_ROMANEIO::RomaneioCarregamento);
    entrada("MNUEntrega", "&D - Romaneio - Entrega", &TLCT_ROMANEIO::RomaneioEntrega);
    entrada("MNUManifesto", "&E - Manifesto de Carga ( Notas Fiscais )", &TLCT_ROMANEIO::ManifestoCarga);
    entrada("MNUMarca", "&F - Separação Produtos - Marca", &TLCT_ROMANEIO::SeparacaoMarca);
    entrada("MNUProtocolo", "&G - Protocolo", &TLCT_ROMANEIO::EmitirProtocolo);

    setTabOrder(txtRomaneio, txtCodigoRota);
    setTabOrder(txtCodigoRota, txtRota);
    setTabOrder(txtRota, txtTransportador);
    setTabOrder(txtTransportador, dbgPedidos);
    limpar();
}

TLCT_ROMANEIO::~TLCT_ROMANEIO() = default;

Connection &TLCT_ROMANEIO::conexao() const { return VIVudorov->CONEXAO; }

AutorRomaneio TLCT_ROMANEIO::autor() const { return {UsuarioAtual, NomeTerminal, QDate::currentDate()}; }

void TLCT_ROMANEIO::FormShow()
{
    Form::FormShow();
    AguardeProcessando espera;
    AjustarGerador(conexao(), QStringLiteral("romaneio"), QStringLiteral("romaneio"), QStringLiteral("gen_romaneio"));
    lblUltimo->setText(FormatFloat(QStringLiteral("###,##0"), double(UltimoCodigo(conexao(), QStringLiteral("romaneio"),
                                                                                  QStringLiteral("romaneio")))));
    if (RomaneioSelecionado > 0)
        carregarLista(RomaneioSelecionado);
    atualizarBotoes();
}

void TLCT_ROMANEIO::limpar()
{
    cab_ = {};
    situacao_.clear();
    carregada_ = nova_ = editando_ = false;
    totais_ = {};
    capacidade_ = Decimal();
    linhas_.clear();
    mostrarCabecalho();
    mostrarPedidos();
    atualizarBotoes();
}

void TLCT_ROMANEIO::mostrarCabecalho()
{
    txtRomaneio->setText(cab_.romaneio ? QString::number(cab_.romaneio) : QString());
    txtCodigoRota->setText(cab_.codigoRota ? QString::number(cab_.codigoRota) : QString());
    txtRota->setText(cab_.rota);
    txtTransportador->setText(cab_.transportador ? QString::number(cab_.transportador) : QString());
    lblSituacao->setText(carregada_ ? NomeSituacaoRomaneio(situacao_) : QString());
    mostrarTransportador();
    mostrarTotais();
}

void TLCT_ROMANEIO::mostrarTransportador()
{
    QString nome;
    capacidade_ = Decimal();
    if (cab_.transportador) {
        LinhaLida t(conexao(), QStringLiteral("SELECT NOME, CAPACIDADE_PESO FROM TRANSPORTADOR WHERE TRANSPORTADOR = "
                                              ":TRANSPORTADOR"));
        if (t.p("TRANSPORTADOR", cab_.transportador).abrir()) {
            nome = t.t("NOME");
            capacidade_ = decimal(t.q, "CAPACIDADE_PESO");
        }
    }
    lblNomeTransportador->setText(nome);
}

void TLCT_ROMANEIO::mostrarTotais()
{
    lblPesoBruto->setText(FormatFloat(QStringLiteral("#####0.000"), totais_.pesoBruto));
    lblPesoLiquido->setText(FormatFloat(QStringLiteral("#####0.000"), totais_.pesoLiquido));
    lblPedidos->setText(QString::number(totais_.pedidos));
    lblTotal->setText(FormatFloat(QStringLiteral("###,##0.00"), totais_.valor));
}

void TLCT_ROMANEIO::atualizarBotoes()
{
    auto set = [&](int tag, bool on) {
        if (Action *a = ActionList_Botoes->byTag(tag))
            a->setEnabled(on);
    };
    set(2, !editando_);
    set(3, !editando_ && carregada_);
    set(4, !editando_ && carregada_);
    set(5, editando_);
    set(6, editando_);
    set(9, !editando_);
    set(10, true);
    MNUAprovar->setEnabled(carregada_ && situacao_ != QLatin1String("S"));
    const bool cabecalhoAberto = editando_;
    txtCodigoRota->setReadOnly(!cabecalhoAberto);
    txtRota->setReadOnly(!cabecalhoAberto);
    txtTransportador->setReadOnly(!cabecalhoAberto);
    SB_OPCAO->showMessage(editando_ ? (nova_ ? QStringLiteral("Inclusão") : QStringLiteral("Alteração"))
                                    : QStringLiteral("Consulta"));
}

bool TLCT_ROMANEIO::carregarLista(int romaneio)
{
    LinhaLida r(conexao(), QStringLiteral("SELECT EMPRESA, CODIGO_ROTA, ROTA, SITUACAO, TRANSPORTADOR, PEDIDOS, PESO_BRUTO, "
                                          "PESO_LIQUIDO, TOTAL, LANCTO_USUARIO, LANCTO_TERMINAL, LANCTO_DATA, LANCTO_HORA "
                                          "FROM ROMANEIO WHERE ROMANEIO = :ROMANEIO AND EMPRESA = :EMPRESA"));
    if (!r.p("ROMANEIO", romaneio).p("EMPRESA", EmpresaAtual).abrir()) {
        limpar();
        return false;
    }
    cab_.empresa = inteiro(r.q, "EMPRESA");
    cab_.romaneio = romaneio;
    cab_.codigoRota = inteiro(r.q, "CODIGO_ROTA");
    cab_.rota = r.t("ROTA");
    cab_.transportador = inteiro(r.q, "TRANSPORTADOR");
    situacao_ = r.t("SITUACAO").toUpper();
    totais_.pedidos = inteiro(r.q, "PEDIDOS");
    totais_.pesoBruto = decimal(r.q, "PESO_BRUTO");
    totais_.pesoLiquido = decimal(r.q, "PESO_LIQUIDO");
    totais_.valor = decimal(r.q, "TOTAL");
    lblUsuario->setText(r.t("LANCTO_USUARIO"));
    lblTerminal->setText(r.t("LANCTO_TERMINAL"));
    lblData->setText(r.q.value(QStringLiteral("LANCTO_DATA")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
    lblHora->setText(r.q.value(QStringLiteral("LANCTO_HORA")).toTime().toString(QStringLiteral("hh:mm:ss")));
    carregada_ = true;
    nova_ = editando_ = false;
    mostrarCabecalho();
    carregarPedidos(romaneio, cab_.codigoRota);
    atualizarBotoes();
    return true;
}

void TLCT_ROMANEIO::carregarPedidos(int romaneio, int rota)
{
    AguardeProcessando espera;
    linhas_.clear();
    auto q = abrir(conexao(),
                   QStringLiteral("SELECT P.PEDIDO, P.EMISSAO, P.CLIENTE, CL.FANTASIA, CI.DESCRICAO AS CIDADE, CI.UF, "
                                  "P.SUBTOTAL, P.DESCONTO, P.TOTAL, P.SITUACAO, P.MARCADO, P.PESOBRUTO, P.PESOLIQUIDO, "
                                  "F.DESCRICAO AS PLANO, E.DESCRICAO AS ESPECIE, V.NOME AS VENDEDOR FROM PEDIDO P "
                                  "JOIN CLIENTE CL ON CL.CLIENTE = P.CLIENTE JOIN CIDADE CI ON CI.CIDADE = CL.CIDADE "
                                  "LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = P.FORMAPGTO "
                                  "LEFT JOIN ESPECIE E ON E.ESPECIE = P.ESPECIE "
                                  "LEFT JOIN VENDEDOR V ON V.VENDEDOR = P.VENDEDOR "
                                  "WHERE P.EMPRESA = :EMPRESA AND P.ROMANEIO = :ROMANEIO AND EXISTS (SELECT 1 FROM "
                                  "ROTA_CIDADE RC WHERE RC.EMPRESA = P.EMPRESA AND RC.ROTA = :ROTA AND RC.CIDADE = "
                                  "CL.CIDADE) ORDER BY CI.DESCRICAO, P.PEDIDO"),
                   {{"EMPRESA", EmpresaAtual}, {"ROMANEIO", romaneio}, {"ROTA", rota}});
    for (int r = 0; r < q->RecordCount(); ++r) {
        LinhaPedidoRomaneio l;
        PedidoDoRomaneio &p = l.pedido;
        p.pedido = inteiro(*q, "PEDIDO", r);
        p.situacao = texto(*q, "SITUACAO", r).toUpper();
        p.marcado = texto(*q, "MARCADO", r).toUpper() == QLatin1String("X");
        p.pesoBruto = decimal(*q, "PESOBRUTO", r);
        p.pesoLiquido = decimal(*q, "PESOLIQUIDO", r);
        p.total = decimal(*q, "TOTAL", r);
        p.desconto = decimal(*q, "DESCONTO", r);
        l.emissao = q->value(QStringLiteral("EMISSAO"), r).toDate().toString(QStringLiteral("dd/MM/yyyy"));
        l.cliente = QString::number(inteiro(*q, "CLIENTE", r));
        l.fantasia = texto(*q, "FANTASIA", r);
        l.cidade = texto(*q, "CIDADE", r);
        l.uf = texto(*q, "UF", r);
        l.subtotal = decimal(*q, "SUBTOTAL", r);
        l.plano = texto(*q, "PLANO", r);
        l.especie = texto(*q, "ESPECIE", r);
        l.vendedor = texto(*q, "VENDEDOR", r);
        linhas_.push_back(l);
    }
    mostrarPedidos();
}

void TLCT_ROMANEIO::mostrarLinha(int r)
{
    const LinhaPedidoRomaneio &l = linhas_[size_t(r)];
    const PedidoDoRomaneio &p = l.pedido;
    const QString marca = p.marcado ? QStringLiteral("X") : (p.situacao == QLatin1String("B") ? QStringLiteral("B") : QString());
    const QStringList celulas = {marca,
                                 QString::number(p.pedido),
                                 l.emissao,
                                 l.cliente,
                                 l.fantasia,
                                 l.cidade,
                                 l.uf,
                                 FormatFloat(QStringLiteral("###,##0.00"), l.subtotal),
                                 FormatFloat(QStringLiteral("###,##0.00"), p.desconto),
                                 FormatFloat(QStringLiteral("###,##0.00"), p.total),
                                 l.plano,
                                 l.especie,
                                 l.vendedor};
    for (int c = 0; c < celulas.size(); ++c) {
        auto *item = new QTableWidgetItem(celulas[c]);
        if (c >= 7 && c <= 9)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        dbgPedidos->setItem(r, c, item);
    }
}

void TLCT_ROMANEIO::mostrarPedidos()
{
    dbgPedidos->setRowCount(int(linhas_.size()));
    for (int r = 0; r < int(linhas_.size()); ++r)
        mostrarLinha(r);
    if (!linhas_.empty())
        dbgPedidos->setCurrentCell(0, 1);
}

int TLCT_ROMANEIO::linhaAtual() const
{
    const int r = dbgPedidos->currentRow();
    return r >= 0 && r < int(linhas_.size()) ? r : -1;
}

std::vector<PedidoDoRomaneio> TLCT_ROMANEIO::grade() const
{
    std::vector<PedidoDoRomaneio> v;
    v.reserve(linhas_.size());
    for (const LinhaPedidoRomaneio &l : linhas_)
        v.push_back(l.pedido);
    return v;
}

void TLCT_ROMANEIO::lerCabecalhoDosCampos()
{
    cab_.codigoRota = txtCodigoRota->text().trimmed().toInt();
    cab_.rota = txtRota->text().trimmed().toUpper();
    cab_.transportador = txtTransportador->text().trimmed().toInt();
}

// ---- actions

void TLCT_ROMANEIO::Manutencao(int tipo)
{
    switch (tipo) {
    case 2:
        NovoRomaneio();
        break;
    case 3:
        if (carregada_) {
            editando_ = true;
            txtCodigoRota->setFocus();
        }
        break;
    case 4:
        Excluir();
        break;
    case 5:
        lerCabecalhoDosCampos();
        if (PermissaoAlterar() && ValidarDados() && Grava())
            AbrirMenu();
        break;
    case 6:
        if (Dialogs::Confirm(QStringLiteral("Deseja Cancelar?"))) {
            const int numero = nova_ ? 0 : cab_.romaneio;
            editando_ = false;
            if (numero)
                carregarLista(numero);
            else
                limpar();
        }
        break;
    case 9:
        Close();
        break;
    case 10:
        if (!editando_)
            AbrirMenu();
        break;
    default:
        break;
    }
    atualizarBotoes();
}

void TLCT_ROMANEIO::AbrirMenu()
{
    if (editando_)
        return;
    atualizarBotoes();
    MNURapido->popup(mapToGlobal(rect().center()));
}

bool TLCT_ROMANEIO::AbrirRomaneio(const QString &numero)
{
    const QString n = numero.trimmed();
    if (n.isEmpty()) {
        NovoRomaneio();
        return true;
    }
    return carregarLista(n.toInt());
}

void TLCT_ROMANEIO::NovoRomaneio()
{
    if (editando_)
        return;
    pnProcessos->hide();
    limpar();
    cab_.empresa = EmpresaAtual;
    cab_.romaneio = int(ProximoValorGerador(conexao(), QStringLiteral("GEN_ROMANEIO")));
    situacao_ = QStringLiteral("N");
    carregada_ = true;
    nova_ = editando_ = true;
    lblUsuario->setText(NomeProprio(UsuarioAtual));
    lblTerminal->setText(NomeProprio(NomeTerminal));
    lblData->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    lblHora->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    mostrarCabecalho();
    atualizarBotoes();
    txtCodigoRota->setFocus();
}

void TLCT_ROMANEIO::CarregarRota()
{
    if (!editando_ || !nova_)
        return;
    const int codigo = txtCodigoRota->text().trimmed().toInt();
    LinhaLida r(conexao(), QStringLiteral("SELECT DESCRICAO FROM ROTA WHERE EMPRESA = :EMPRESA AND ROTA = :ROTA"));
    if (!r.p("EMPRESA", EmpresaAtual).p("ROTA", codigo).abrir())
        return;
    cab_.codigoRota = codigo;
    cab_.rota = r.t("DESCRICAO").toUpper();
    txtRota->setText(cab_.rota);
    totais_ = {};
    mostrarTotais();
    carregarPedidos(0, codigo);
}

void TLCT_ROMANEIO::PesquisarRota()
{
    if (!editando_)
        return;
    TPESQUISA_ROTAS pesquisa;
    pesquisa.setParent(this, pesquisa.windowFlags() | Qt::Dialog);
    pesquisa.setCampoRetorno(txtCodigoRota);
    const QString codigo = ExecutarPesquisa(pesquisa);
    if (codigo.isEmpty())
        return;
    txtCodigoRota->setText(codigo);
    CarregarRota(); // the pick is looked up at once
}

void TLCT_ROMANEIO::PesquisarTransportador()
{
    if (!editando_)
        return;
    RetornoPesquisa.clear();
    AbrirFormulario(QStringLiteral("TPESQUISA_TRANSPORTADOR"));
    const QString codigo = RespostaPesquisa();
    if (!codigo.isEmpty()) {
        txtTransportador->setText(codigo);
        lerCabecalhoDosCampos();
        mostrarTransportador();
    }
}

void TLCT_ROMANEIO::Marcar()
{
    if (!editando_)
        return;
    const int r = linhaAtual();
    if (r < 0)
        return;
    if (situacao_ == QLatin1String("S")) {
        Dialogs::Warning(QStringLiteral("Atenção: Este Romaneio ja foi  Aprovado !!!"));
        dbgPedidos->setFocus();
        return;
    }
    PedidoDoRomaneio &p = linhas_[size_t(r)].pedido;
    if (p.situacao == QLatin1String("B")) {
        p.marcado = false;
        mostrarLinha(r);
        Dialogs::Warning(QStringLiteral("Atenção: Pedido bloqueado !"));
        return;
    }
    p.marcado = !p.marcado;
    totais_.aplicar(p, p.marcado);
    mostrarLinha(r);
    mostrarTotais();
    lerCabecalhoDosCampos();
    mostrarTransportador(); // the capacity of the carrier now typed
    const QStringList aviso = AvisoCapacidade(capacidade_, totais_.pesoBruto);
    if (!aviso.isEmpty())
        Dialogs::Warning(aviso.join(QLatin1Char('\n')));
}

bool TLCT_ROMANEIO::ValidarDados()
{
    if (cab_.transportador == 0) {
        Dialogs::Warning(QStringLiteral("Informe o Transportador !!!"));
        txtTransportador->setFocus();
        return false;
    }
    if (cab_.rota.isEmpty()) {
        Dialogs::Warning(QStringLiteral("Informe a Rota de Entrega !!!"));
        txtRota->setFocus();
        return false;
    }
    return true;
}

bool TLCT_ROMANEIO::Grava()
{
    ResultadoRomaneio r;
    {
        AguardeProcessando espera;
        r = GravarRomaneio(conexao(), cab_, grade(), autor());
    }
    if (!r.ok) {
        Dialogs::Warning(r.mensagem.join(QLatin1Char('\n')));
        return false;
    }
    editando_ = false;
    carregarLista(cab_.romaneio);
    if (!r.mensagem.isEmpty())
        Dialogs::Warning(r.mensagem.join(QLatin1Char('\n')));
    return true;
}

void TLCT_ROMANEIO::Aprovar()
{
    if (!carregada_ || situacao_ == QLatin1String("S"))
        return;
    lerCabecalhoDosCampos();
    for (QCheckBox *c : {chkPedido, chkEstoque, chkFinanceiro, chkPedidosEmitidos, chkCarregamento, chkEntrega})
        c->setChecked(false);
    pnProcessos->show();
    chkPedido->setChecked(true);
    chkEstoque->setChecked(true);
    ResultadoRomaneio r;
    try {
        r = AprovarRomaneio(conexao(), cab_, grade(), autor());
    } catch (...) {
        pnProcessos->hide();
        throw; // the application's error handler tells it
    }
    if (!r.ok) {
        pnProcessos->hide();
        Dialogs::Error(r.mensagem.join(QLatin1Char('\n')));
        return;
    }
    chkFinanceiro->setChecked(true);
    editando_ = false;
    carregarLista(cab_.romaneio);
    const QString aviso = QStringLiteral("Atenção: Verifique a Impressora...\n");
    if (Dialogs::Confirm(aviso + QStringLiteral("Emitir Pedidos Agora ?"))) {
        chkPedidosEmitidos->setChecked(true);
        EmitirPedido();
    }
    if (Dialogs::Confirm(aviso + QStringLiteral("Emitir Romaneio de Carregamento Agora ?"))) {
        chkCarregamento->setChecked(true);
        RomaneioCarregamento();
    }
    if (Dialogs::Confirm(aviso + QStringLiteral("Emitir Romaneio de Entrega Agora ?"))) {
        chkEntrega->setChecked(true);
        RomaneioEntrega();
    }
    Dialogs::Information(QStringLiteral("Carregamento Concluido Com Sucesso !"));
    pnProcessos->hide();
}

void TLCT_ROMANEIO::Excluir()
{
    if (!carregada_ || nova_ || editando_)
        return;
    bool liberado = false;
    if (situacao_ == QLatin1String("S") && UsuarioSuper != QLatin1String("S")) {
        liberado = PedirLiberacaoSupervisor();
        LiberadoSupervisor = false; // the release covers this one action
        if (!liberado)
            return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Exclusão?")))
        return;
    const ResultadoRomaneio r = ExcluirRomaneio(conexao(), EmpresaAtual, cab_.romaneio, autor());
    if (!r.ok) {
        Dialogs::Warning(r.mensagem.join(QLatin1Char('\n')));
        return;
    }
    carregarLista(cab_.romaneio);
}

void TLCT_ROMANEIO::abrirPedido()
{
    const int r = linhaAtual();
    if (r < 0)
        return;
    PedidoSelecionado = linhas_[size_t(r)].pedido.pedido;
    AbrirFormulario(QStringLiteral("TLCT_VENDA"));
}

void TLCT_ROMANEIO::abrirFinanceiro()
{
    const int r = linhaAtual();
    if (r < 0)
        return;
    LinhaLida q(conexao(), QStringLiteral("SELECT FIRST 1 RECEBER FROM RECEBER WHERE EMPRESA = :EMPRESA AND PEDIDO = "
                                          ":PEDIDO ORDER BY RECEBER"));
    if (!q.p("EMPRESA", EmpresaAtual).p("PEDIDO", linhas_[size_t(r)].pedido.pedido).abrir()) {
        AbrirFormulario(QStringLiteral("TfrmRegistro_Inexistente"));
        dbgPedidos->setFocus();
        return;
    }
    ReceberSelecionado = inteiro(q.q, "RECEBER");
    AbrirFormulario(QStringLiteral("TLCT_RECEBER"));
}

void TLCT_ROMANEIO::abrirNota()
{
    const int r = linhaAtual();
    if (r < 0)
        return;
    LinhaLida q(conexao(), QStringLiteral("SELECT FIRST 1 NUMERO FROM NF_SAIDA WHERE EMPRESA = :EMPRESA AND PEDIDO = "
                                          ":PEDIDO ORDER BY NUMERO"));
    if (!q.p("EMPRESA", EmpresaAtual).p("PEDIDO", linhas_[size_t(r)].pedido.pedido).abrir()) {
        AbrirFormulario(QStringLiteral("TfrmRegistro_Inexistente"));
        dbgPedidos->setFocus();
        return;
    }
    NumeroNFSaida = inteiro(q.q, "NUMERO");
    AbrirFormulario(QStringLiteral("TLCT_NFSAIDA"));
}

// ---- keys and closing

bool TLCT_ROMANEIO::FormKeyDown(QKeyEvent *e)
{
    const int k = e->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    QWidget *foco = focusWidget();
    if (k == Qt::Key_F10) {
        if (!editando_)
            AbrirMenu();
        return true;
    }
    // the toolbar's keys wherever the focus is (the grid keeps none of them)
    if (k >= Qt::Key_F2 && k <= Qt::Key_F6 && !(k == Qt::Key_F6 && foco == dbgPedidos && !editando_)) {
        if (Action *a = ActionList_Botoes->byTag(2 + (k - Qt::Key_F2)))
            a->Execute();
        return true;
    }
    if (foco == dbgPedidos) {
        switch (k) {
        case Qt::Key_Space: Marcar(); return true;
        case Qt::Key_F6:
            if (editando_)
                Manutencao(6);
            else
                abrirPedido();
            return true;
        case Qt::Key_F7: abrirFinanceiro(); return true;
        case Qt::Key_F8: abrirNota(); return true;
        case Qt::Key_Escape: txtRomaneio->setFocus(); return true;
        case Qt::Key_Down:
            return linhaAtual() + 1 >= int(linhas_.size()); // no new row after the last
        case Qt::Key_Up:
        case Qt::Key_Return:
        case Qt::Key_Enter: return false;
        default: break;
        }
    }
    if (k == Qt::Key_F1) {
        if (foco == txtCodigoRota)
            PesquisarRota();
        else if (foco == txtTransportador)
            PesquisarTransportador();
        return true;
    }
    if (enter && foco == txtRomaneio && !editando_) {
        AbrirRomaneio(txtRomaneio->text());
        if (editando_)
            return true;
    } else if (enter && foco == txtCodigoRota) {
        CarregarRota();
    } else if (enter && foco == txtTransportador) {
        lerCabecalhoDosCampos();
        mostrarTransportador();
    }
    if (enter || k == Qt::Key_Down) {
        SelectNext(true);
        return true;
    }
    if (k == Qt::Key_Up) {
        SelectNext(false);
        return true;
    }
    if (k == Qt::Key_Escape) {
        Close();
        return true;
    }
    return Form::FormKeyDown(e);
}

bool TLCT_ROMANEIO::FormCloseQuery()
{
    if (editando_) {
        Dialogs::Warning(QStringLiteral("Atenção: Grave as Informações Antes de Sair !"));
        return false;
    }
    return Form::FormCloseQuery();
}

// ---- prints

void TLCT_ROMANEIO::imprimir(int qual)
{
    if (!carregada_)
        return;
    TextReport rel;
    {
        AguardeProcessando espera;
        const DadosImpressaoRomaneio d = LerImpressaoRomaneio(conexao(), EmpresaAtual, cab_.romaneio, qual);
        switch (qual) {
        case ImpressaoRomaneio::Pedidos: ImprimirPedidosRomaneio(rel, d); break;
        case ImpressaoRomaneio::Carregamento: ImprimirCarregamento(rel, d); break;
        case ImpressaoRomaneio::Entrega: ImprimirEntrega(rel, d); break;
        case ImpressaoRomaneio::Manifesto: ImprimirManifesto(rel, d); break;
        case ImpressaoRomaneio::Protocolo: ImprimirProtocolo(rel, d); break;
        case ImpressaoRomaneio::Marca: ImprimirSeparacaoMarca(rel, d); break;
        default: return;
        }
    }
    rel.OpcoesPreview.Preview = true;
    rel.OpcoesPreview.PreviewZoom = 159;
    rel.Fechar();
}

void TLCT_ROMANEIO::EmitirPedido() { imprimir(ImpressaoRomaneio::Pedidos); }
void TLCT_ROMANEIO::RomaneioCarregamento() { imprimir(ImpressaoRomaneio::Carregamento); }
void TLCT_ROMANEIO::RomaneioEntrega() { imprimir(ImpressaoRomaneio::Entrega); }
void TLCT_ROMANEIO::ManifestoCarga() { imprimir(ImpressaoRomaneio::Manifesto); }
void TLCT_ROMANEIO::EmitirProtocolo() { imprimir(ImpressaoRomaneio::Protocolo); }

void TLCT_ROMANEIO::SeparacaoMarca()
{
    RomaneioMarcaAtual = cab_.romaneio;
    AbrirFormulario(QStringLiteral("TFrmRomaneioMarca"));
}

void TLCT_ROMANEIO::AbrirCadastroNF() { AbrirFormulario(QStringLiteral("TCADNF")); }

void TLCT_ROMANEIO::AbrirCadastroBoleto() { AbrirFormulario(QStringLiteral("TCADBOLETO")); }
