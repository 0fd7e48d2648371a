#include "chart_register.h"

#include "chart_codes.h"
#include "chart_report.h"

#include "core/access/form_launcher.h"
#include "core/utils/account_codes.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/report/text_report.h"
#include "core/ui/actions.h"
#include "core/ui/dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

Connection &conexaoPadrao(Connection *c)
{
    if (c)
        return *c;
    if (!VIVudorov)
        throw std::logic_error("plano de contas sem conexão: o módulo de dados principal não foi criado");
    return VIVudorov->CONEXAO;
}

constexpr int PapelCodigo = Qt::UserRole;
constexpr int PapelConta = Qt::UserRole + 1;

QString contaDoNo(const QTreeWidgetItem *no) { return no->data(0, PapelConta).toString(); }

enum Tag { TagNovo = 2, TagAlterar = 3, TagExcluir = 4, TagGravar = 5, TagExpandir = 6, TagCompactar = 7, TagImprimir = 8, TagSair = 9 };

} // namespace

TCADPlanoContas::TCADPlanoContas(Connection *conexao, QWidget *parent) : Form(parent), conexao_(conexaoPadrao(conexao))
{
    setObjectName(QStringLiteral("TCADPlanoContas"));
    setCaption(QStringLiteral("Plano de Contas"));
    setKeyPreview(true);
    setWindowState(Qt::WindowMaximized);

    ActionList1 = new ActionList(this, QStringLiteral("ActionList1"));
    ActionList1->add(QStringLiteral("acNovo"), QStringLiteral("&Novo"), TagNovo, QKeySequence(Qt::Key_F2));
    ActionList1->add(QStringLiteral("acAlterar"), QStringLiteral("&Alterar"), TagAlterar, QKeySequence(Qt::Key_F3), false);
    ActionList1->add(QStringLiteral("acExcluir"), QStringLiteral("&Excluir"), TagExcluir, QKeySequence(Qt::Key_F4), false);
    ActionList1->add(QStringLiteral("acGravar"), QStringLiteral("&Gravar"), TagGravar, QKeySequence(Qt::Key_F5), false);
    ActionList1->add(QStringLiteral("acExpandir"), QStringLiteral("E&xpandir"), TagExpandir, QKeySequence(Qt::Key_F6));
    ActionList1->add(QStringLiteral("acCompactar"), QStringLiteral("Com&pactar"), TagCompactar, QKeySequence(Qt::Key_F7));
    ActionList1->add(QStringLiteral("acImprimir"), QStringLiteral("&Imprimir"), TagImprimir, QKeySequence(Qt::Key_F8));
    ActionList1->add(QStringLiteral("acSair"), QStringLiteral("&Sair"), TagSair, QKeySequence(Qt::Key_F9));
    ActionList1->OnExecute = [this](Action &a) { executar(a); };

    auto *barra = BarraAcoes(this, ActionList1,
                             {{"BT_Novo", TagNovo}, {"BT_Alterar", TagAlterar}, {"BT_Excluir", TagExcluir}, {"BT_Gravar", TagGravar},
                              {"", 0}, {"BT_Expandir", TagExpandir}, {"BT_Compactar", TagCompactar}, {"BT_Imprimir", TagImprimir},
                              {"", 0}, {"BT_Sair", TagSair}});

    tvPlano = new QTreeWidget(this);
    tvPlano->setObjectName(QStringLiteral("tvPlano"));
    tvPlano->setHeaderHidden(true);
    tvPlano->setColumnCount(1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    mnuImportar = new QMenu(this);
    mnuImportar->setObjectName(QStringLiteral("mnuImportar"));
    mnuImportar->addAction(QStringLiteral("&A - Importar Plano de Contas"), this,
                           [] { AbrirFormulario(QStringLiteral("TfrmImportar_PlanoContas")); });
    mnuImportar->addAction(QStringLiteral("&B - Replicação"), this, [] { AbrirFormulario(QStringLiteral("TfrmReplicarPlanoContas")); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(barra);
    layout->addWidget(tvPlano, 1);
    layout->addWidget(StatusBar1);
}

void TCADPlanoContas::FormShow()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        PlanoContas::AjustarGeradorPlano(conexao_);
        MontarArvore();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    tvPlano->setFocus();
}

QTreeWidgetItem *TCADPlanoContas::novoNo(QTreeWidgetItem *pai, const QString &conta, const QString &descricao, int codigo)
{
    auto *no = new QTreeWidgetItem(QStringList{PlanoContas::TextoDoNo(conta, descricao)});
    no->setData(0, PapelCodigo, codigo);
    no->setData(0, PapelConta, conta);
    if (pai)
        pai->addChild(no);
    else
        tvPlano->addTopLevelItem(no);
    return no;
}

void TCADPlanoContas::MontarArvore()
{
    tvPlano->clear();
    QTreeWidgetItem *atual[8] = {}; // the current node of each level 1 to 7
    for (const PlanoContas::Conta &c : PlanoContas::LerPlano(conexao_, EmpresaAtual)) {
        const int nivel = NivelConta(c.conta);
        if (nivel < 1 || nivel > 7)
            continue;
        QTreeWidgetItem *pai = nivel == 1 ? nullptr : atual[nivel - 1];
        if (nivel > 1 && !pai)
            continue; // no parent shown above it
        atual[nivel] = novoNo(pai, c.conta, c.descricao, c.codigo);
        for (int n = nivel + 1; n < 8; ++n)
            atual[n] = nullptr;
    }
}

int TCADPlanoContas::TotalNos() const
{
    int total = 0;
    for (QTreeWidgetItemIterator it(tvPlano); *it; ++it)
        ++total;
    return total;
}

QTreeWidgetItem *TCADPlanoContas::NoDaConta(const QString &conta) const
{
    for (QTreeWidgetItemIterator it(tvPlano); *it; ++it)
        if (contaDoNo(*it) == conta)
            return *it;
    return nullptr;
}

void TCADPlanoContas::NovaContaRaiz()
{
    QStringList raizes;
    for (int i = 0; i < tvPlano->topLevelItemCount(); ++i)
        raizes << contaDoNo(tvPlano->topLevelItem(i));
    const QString conta = PlanoContas::ProximaContaRaiz(raizes);
    const int codigo = PlanoContas::InserirConta(conexao_, EmpresaAtual, conta, QStringLiteral("."), QStringLiteral("REF: "));
    tvPlano->setCurrentItem(novoNo(nullptr, conta, QString(), codigo));
}

void TCADPlanoContas::NovaSubconta()
{
    QTreeWidgetItem *no = tvPlano->currentItem();
    if (!no)
        return;
    QStringList filhos;
    for (int i = 0; i < no->childCount(); ++i)
        filhos << contaDoNo(no->child(i));
    const QString conta = PlanoContas::ProximaSubconta(contaDoNo(no), filhos);
    const QString descricao =
        filhos.isEmpty() ? QStringLiteral("INFORME A DESCRICAO DA CONTA") : QStringLiteral("INFORME A DESCRICA DA CONTA");
    const int codigo = PlanoContas::InserirConta(conexao_, EmpresaAtual, conta, descricao, QStringLiteral("REF:"));
    QTreeWidgetItem *novo = novoNo(no, conta, QString(), codigo);
    no->setExpanded(true);
    tvPlano->setCurrentItem(novo);
}

void TCADPlanoContas::EditarConta()
{
    QTreeWidgetItem *no = tvPlano->currentItem();
    if (!no || !FormRegistry::registrado(QStringLiteral("TEditarConta")))
        return;
    const int codigo = no->data(0, PapelCodigo).toInt();
    const auto ler = [&] {
        ::Query q(&conexao_);
        q.setSQL(QStringLiteral("SELECT CONTA, DESCRICAO FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"));
        q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        q.setParam(QStringLiteral("CODIGO"), codigo);
        q.Open();
        return q.IsEmpty() ? Row{} : q.rows().front();
    };
    if (ler().empty())
        return; // deleted meanwhile by another workstation
    ContaSelecionada = codigo;
    AbrirFormulario(QStringLiteral("TEditarConta"));
    const Row conta = ler();
    if (conta.empty())
        return;
    const QString codigoConta = dbvalue::toString(conta[0]).trimmed();
    no->setData(0, PapelConta, codigoConta);
    no->setText(0, PlanoContas::TextoDoNo(codigoConta, dbvalue::toString(conta[1])));
}

void TCADPlanoContas::ExcluirConta()
{
    QTreeWidgetItem *no = tvPlano->currentItem();
    if (!no)
        return;
    const QString aviso = no->childCount() > 0 ? PlanoContas::AvisoSubcontas
                                               : PlanoContas::ExcluirConta(conexao_, EmpresaAtual, contaDoNo(no));
    if (!aviso.isEmpty()) {
        Dialogs::Information(aviso);
        return;
    }
    delete no;
}

void TCADPlanoContas::CorrigirPlano()
{
    const auto contas = PlanoContas::LerPlano(conexao_, EmpresaAtual);
    {
        TransactionScope tx(conexao_);
        ::Query q(&conexao_);
        q.setSQL(QStringLiteral("UPDATE PLANO_CONTAS SET CONTA_SUPERIOR = :SUPERIOR, NIVEL = :NIVEL "
                                "WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"));
        for (const PlanoContas::Conta &c : contas) {
            StatusBar1->showMessage(c.conta);
            q.setParam(QStringLiteral("SUPERIOR"), ContaSuperior(c.conta));
            q.setParam(QStringLiteral("NIVEL"), NivelConta(c.conta));
            q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
            q.setParam(QStringLiteral("CODIGO"), c.codigo);
            q.ExecSQL();
        }
        tx.commit();
    }
    StatusBar1->clearMessage();
    Dialogs::Information(QStringLiteral("Concluido !!!"));
}

void TCADPlanoContas::Imprimir()
{
    TextReport r;
    PlanoContas::EscreverListagem(r, PlanoContas::LerPlano(conexao_, EmpresaAtual), EmpresaFantasia, EmpresaEndereco,
                                  QDate::currentDate());
    r.Fechar();
}

void TCADPlanoContas::executar(Action &a)
{
    switch (a.Tag()) {
    case TagNovo:
        NovaSubconta();
        break;
    case TagExpandir:
        tvPlano->expandAll();
        break;
    case TagCompactar:
        tvPlano->collapseAll();
        break;
    case TagImprimir:
        Imprimir();
        break;
    case TagSair:
        Close();
        break;
    default: // alter, delete and save are done with Enter and Delete
        break;
    }
}

bool TCADPlanoContas::FormKeyDown(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EditarConta();
        return true;
    case Qt::Key_Delete:
        ExcluirConta();
        return true;
    case Qt::Key_F10:
        NovaContaRaiz();
        return true;
    case Qt::Key_F11:
        CorrigirPlano();
        mnuImportar->popup(tvPlano->mapToGlobal(tvPlano->rect().center()));
        return true;
    case Qt::Key_Escape:
        Close();
        return true;
    default:
        break;
    }
    return Form::FormKeyDown(e);
}
