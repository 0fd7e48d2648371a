#include "adjustment_forms.h"

#include "core/access/form_launcher.h"
#include "core/data/datasource.h"
#include "core/forms/register_form.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"

#include <QApplication>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>

namespace {

bool enter(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

} // namespace

// ---------------------------------------------------------------- TREAJUSTE_PRECO

TREAJUSTE_PRECO::TREAJUSTE_PRECO(QWidget *parent) : Form(parent), fonte_(new DataSource(&VIVudorov->PRODUTO, this))
{
    setObjectName(QStringLiteral("TREAJUSTE_PRECO"));
    setCaption(QStringLiteral("REAJUSTE DE PREÇOS"));
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    acAlterar = BotaoForm(this, "acAlterar", QStringLiteral("Alterar"));
    acGravar = BotaoForm(this, "acGravar", QStringLiteral("Gravar"));
    acCancelar = BotaoForm(this, "acCancelar", QStringLiteral("Cancelar"));
    acConsultar = BotaoForm(this, "acConsultar", QStringLiteral("Consultar"));
    acSair = BotaoForm(this, "acSair", QStringLiteral("Sair"));
    const std::pair<QPushButton *, int> acoes[] = {{acAlterar, 3}, {acGravar, 5}, {acCancelar, 6}, {acConsultar, 7}, {acSair, 9}};
    for (const auto &[b, tipo] : acoes) {
        b->setFocusPolicy(Qt::NoFocus);
        barra->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, tipo = tipo] { Manutencao(tipo); });
    }
    barra->addStretch(1);
    raiz->addLayout(barra);

    auto *f = new QFormLayout;
    raiz->addLayout(f);
    txtProduto = ComNome(new QLineEdit(this), "txtProduto");
    f->addRow(QStringLiteral("Produto"), txtProduto);
    auto campo = [&](DBEdit *&e, const char *nome, const char *coluna, const QString &rotulo) {
        e = new DBEdit(QString::fromLatin1(nome), fonte_, QString::fromLatin1(coluna), this);
        f->addRow(rotulo, e);
    };
    campo(dbDescricao, "dbDescricao", "DESCRICAO", QStringLiteral("Descrição"));
    dbDescricao->setCharCase(CharCase::UpperCase);
    campo(dbPrecoVenda, "dbPrecoVenda", "PRECO_VENDA", QStringLiteral("Preço Venda"));
    campo(dbReajuste, "dbReajuste", "REAJUSTE_PRECO", QStringLiteral("Data Reajuste"));
    campo(dbEstoque, "dbEstoque", "ESTOQUE", QStringLiteral("Estoque Atual"));
    campo(dbPrecoCompra, "dbPrecoCompra", "PRECO_COMPRA", QStringLiteral("Preço Compra"));
    campo(dbPrecoCusto, "dbPrecoCusto", "PRECO_CUSTO", QStringLiteral("Preço Custo"));
    cmdCMV = BotaoForm(this, "cmdCMV", QStringLiteral("CMV"));
    cmdCMV->setToolTip(QStringLiteral("Custo Mercadoria Vendida"));
    cmdCMV->setFocusPolicy(Qt::NoFocus);
    raiz->addWidget(cmdCMV, 0, Qt::AlignRight);
    connect(cmdCMV, &QPushButton::clicked, this, [this] {
        AbrirFormulario(QStringLiteral("TfrmCMV"));
        atualizarBotoes();
    });
    stbStatus = ComNome(new QLabel(QStringLiteral("F3 - Alterar | F5 - Gravar | F6 - Cancelar | F7 - Consultar | F9 - Sair"),
                                   this),
                        "stbStatus");
    raiz->addWidget(stbStatus);
    connect(fonte_, &DataSource::stateChanged, this, [this] { atualizarBotoes(); });
    atualizarBotoes();
}

ClientDataSet &TREAJUSTE_PRECO::produto() const { return VIVudorov->PRODUTO; }

bool TREAJUSTE_PRECO::editando() const
{
    const DataSetState s = produto().State();
    return s == DataSetState::Edit || s == DataSetState::Insert;
}

void TREAJUSTE_PRECO::atualizarBotoes()
{
    const bool browse = produto().State() == DataSetState::Browse && !produto().IsEmpty();
    acAlterar->setEnabled(browse && DireitosDoFormulario(objectName()).alterar);
    acGravar->setEnabled(editando());
    acCancelar->setEnabled(editando());
    acConsultar->setEnabled(!editando());
    acSair->setEnabled(!editando());
}

bool TREAJUSTE_PRECO::Carregar(int codigo)
{
    if (editando())
        produto().Cancel();
    if (!AbrirConsulta(VIVudorov->SQL_PRODUTO, produto(), {EmpresaAtual, codigo}))
        return false;
    txtProduto->setText(QString::number(codigo));
    precoAnterior_ = produto().FieldByName(QStringLiteral("PRECO_VENDA")).AsDecimal();
    atualizarBotoes();
    return true;
}

void TREAJUSTE_PRECO::FormShow()
{
    Form::FormShow();
    txtProduto->setText(QString::number(ProdutoSelecionado));
    Carregar(ProdutoSelecionado);
}

void TREAJUSTE_PRECO::Manutencao(int tipo)
{
    ClientDataSet &p = produto();
    switch (tipo) {
    case 3:
        if (!acAlterar->isEnabled())
            return;
        p.Edit();
        p.FieldByName(QStringLiteral("REAJUSTE_PRECO")).setAsDate(QDate::currentDate());
        dbPrecoVenda->setFocus();
        break;
    case 5:
        if (editando())
            Grava();
        break;
    case 6:
        if (editando() && Dialogs::Confirm(QStringLiteral("Deseja Cancelar?")))
            p.Cancel();
        break;
    case 7:
        if (!editando()) {
            const QString pick = AbrirPesquisa(QStringLiteral("TPESQUISA_PRODUTO"));
            if (!pick.isEmpty())
                Carregar(pick.toInt());
        }
        break;
    case 9:
        Close();
        break;
    default:
        break;
    }
    atualizarBotoes();
}

void TREAJUSTE_PRECO::Grava()
{
    ClientDataSet &p = produto();
    p.FieldByName(QStringLiteral("USUARIO")).setAsString(UsuarioAtual);
    p.FieldByName(QStringLiteral("USUARIO_TERMINAL")).setAsString(NomeTerminal);
    p.FieldByName(QStringLiteral("USUARIO_DATA")).setAsDate(QDate::currentDate());
    p.FieldByName(QStringLiteral("USUARIO_HORA")).setAsString(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    p.FieldByName(QStringLiteral("PRECO_ANTERIOR")).setAsDecimal(precoAnterior_);
    p.Post();
    p.ApplyUpdates(0);
    atualizarBotoes();
}

bool TREAJUSTE_PRECO::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = QApplication::focusWidget();
    if (foco == txtProduto && (enter(e) || e->key() == Qt::Key_F1)) {
        if (editando())
            return true;
        if (e->key() == Qt::Key_F1) {
            const QString pick = AbrirPesquisa(QStringLiteral("TPESQUISA_PRODUTO"));
            if (!pick.isEmpty())
                Carregar(pick.toInt());
            txtProduto->setFocus();
            return true;
        }
        bool ok = false;
        const int codigo = txtProduto->text().trimmed().toInt(&ok);
        if (!ok || !Carregar(codigo)) {
            Dialogs::Warning(QStringLiteral("Codigo Não Encontrado !!!"));
            txtProduto->setFocus();
            return true;
        }
        SelectNext();
        return true;
    }
    if (foco == dbEstoque && enter(e) && editando()) {
        FieldDataLink::UpdateRecord(fonte_);
        Grava();
        return true;
    }
    if (e->modifiers() == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_F3:
            Manutencao(3);
            return true;
        case Qt::Key_F5:
            Manutencao(5);
            return true;
        case Qt::Key_F6:
            Manutencao(6);
            return true;
        case Qt::Key_F7:
            Manutencao(7);
            return true;
        case Qt::Key_F9:
            Manutencao(9);
            return true;
        default:
            break;
        }
    }
    return Form::FormKeyDown(e);
}

bool TREAJUSTE_PRECO::FormCloseQuery()
{
    if (editando()) {
        Dialogs::Warning(QStringLiteral("Atenção: Grave as Informações !"));
        return false;
    }
    return Form::FormCloseQuery();
}

void TREAJUSTE_PRECO::FormClose(CloseAction &action)
{
    if (editando()) {
        if (Dialogs::Confirm(QStringLiteral("Atenção: Grave as Informações antes de Sair !")))
            Grava();
        else
            produto().Cancel();
    }
    Form::FormClose(action);
}

// ---------------------------------------------------------------- bulk forms

namespace {

DefinicaoCodigo definicao(SelecaoReajuste tipo)
{
    switch (tipo) {
    case SelecaoReajuste::Marca:
        return {"txtMarca", "pnlMarca", QStringLiteral("Marca"), QStringLiteral("TPESQUISA_MARCA"),
                QStringLiteral("SELECT DESCRICAO FROM MARCA WHERE MARCA = :CODIGO"), QStringLiteral("a marca")};
    case SelecaoReajuste::Grupo:
        return {"txtGrupo", "pnlGrupo", QStringLiteral("Grupo"), QStringLiteral("TPESQUISA_GRUPO"),
                QStringLiteral("SELECT DESCRICAO FROM GRUPO WHERE GRUPO = :CODIGO"), QStringLiteral("o grupo")};
    case SelecaoReajuste::Subgrupo:
    default:
        return {"txtSubGrupo", "pnlSubGrupo", QStringLiteral("SubGrupo"), QStringLiteral("TPESQUISA_SUBGRUPO"),
                QStringLiteral("SELECT DESCRICAO FROM SUBGRUPO WHERE SUBGRUPO = :CODIGO"), QStringLiteral("o subgrupo")};
    }
}

} // namespace

ReajusteEmLote::ReajusteEmLote(const char *classe, SelecaoReajuste tipo, Connection *c, QWidget *parent)
    : FormFerramenta(c, parent), tipo_(tipo)
{
    setObjectName(QString::fromLatin1(classe));
    setCaption(QStringLiteral("Reajuste de Preços"));
    if (tipo != SelecaoReajuste::Geral)
        selecao = adicionarCodigo(definicao(tipo));
    txtIndice = adicionarTexto("txtIndice", QStringLiteral("Indice"));
    cmdOK = adicionarBotao("cmdOK", QStringLiteral("&OK"));
    cmdSair = adicionarBotao("cmdSair", QStringLiteral("&Sair"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

void ReajusteEmLote::cmdOKClick()
{
    try {
        Reajuste r;
        r.selecao = tipo_;
        if (selecao) {
            const auto codigo = exigir(selecao);
            if (!codigo)
                return;
            r.codigo = *codigo;
        }
        if (txtIndice->text().trimmed().isEmpty()) {
            Dialogs::Warning(QStringLiteral("Informe o Indice do reajuste !"));
            txtIndice->setFocus();
            return;
        }
        r.indice = valor(txtIndice, false);
        r.desconto = desconto();
        if (!Dialogs::Confirm(QStringLiteral("Confirma a Operação ?")))
            return;
        {
            AguardeProcessando aguarde;
            ReajustarPrecos(conexao(), EmpresaAtual, r);
        }
        Dialogs::Information(QStringLiteral("Concluido !!!"));
    } catch (...) {
        tratarErro(std::current_exception());
    }
}

TfrmReajuste_Marca::TfrmReajuste_Marca(Connection *c, QWidget *parent)
    : ReajusteEmLote("TfrmReajuste_Marca", SelecaoReajuste::Marca, c, parent)
{
}

TfrmReajuste_Grupo::TfrmReajuste_Grupo(Connection *c, QWidget *parent)
    : ReajusteEmLote("TfrmReajuste_Grupo", SelecaoReajuste::Grupo, c, parent)
{
}

TfrmReajuste_Subgrupo::TfrmReajuste_Subgrupo(Connection *c, QWidget *parent)
    : ReajusteEmLote("TfrmReajuste_Subgrupo", SelecaoReajuste::Subgrupo, c, parent)
{
}

TfrmReajuste_Geral::TfrmReajuste_Geral(Connection *c, QWidget *parent)
    : ReajusteEmLote("TfrmReajuste_Geral", SelecaoReajuste::Geral, c, parent)
{
    rbAcrescimo = ComNome(new QRadioButton(QStringLiteral("Acréscimo"), this), "rbAcrescimo");
    rbDesconto = ComNome(new QRadioButton(QStringLiteral("Desconto"), this), "rbDesconto");
    rbAcrescimo->setChecked(true);
    auto *linha = new QHBoxLayout;
    linha->addWidget(rbAcrescimo);
    linha->addWidget(rbDesconto);
    campos()->insertRow(0, QString(), linha);
}

bool TfrmReajuste_Geral::desconto() const { return rbDesconto->isChecked(); }

[[gnu::cold]] void RegistrarReajustePreco()
{
    FormRegistry::registrar(QStringLiteral("TREAJUSTE_PRECO"), [] { return new TREAJUSTE_PRECO; });
    FormRegistry::registrar(QStringLiteral("TfrmReajuste_Marca"), [] { return new TfrmReajuste_Marca; });
    FormRegistry::registrar(QStringLiteral("TfrmReajuste_Grupo"), [] { return new TfrmReajuste_Grupo; });
    FormRegistry::registrar(QStringLiteral("TfrmReajuste_Subgrupo"), [] { return new TfrmReajuste_Subgrupo; });
    FormRegistry::registrar(QStringLiteral("TfrmReajuste_Geral"), [] { return new TfrmReajuste_Geral; });
}
