/*
 * Edits three fields of one PEDIDO row and saves them only if nobody else changed them meanwhile.
 * carregar reads the row into lidos_ and works out the user's right, mostrar fills the widgets
 * from lidos_, and gravar reads the row again under a lock and compares it with lidos_ before the
 * UPDATE. lidos_ therefore has to stay as read during the edit; what the user typed lives in the
 * widgets until gravar collects it.
 */
#include "tele_sales_form.h"

#include "core/kernel/form_connection.h"
#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/named_statement.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace sql_nomeado;

namespace
{

// who may change the telephone data: a supervisor, or the rights row of the
// entry (of the order form, where the entry has none of its own)
bool podeAlterar()
{
    if (UsuarioSuper == QLatin1String("S"))
        return true;
    // The order form's rights count only when this entry has no row at all: a row that exists but
    // denies alteration is final. With neither row the answer is no.
    std::optional<LinhaAcesso> a = LinhaAcessoItem(QStringLiteral("MNUTelevendas"));
    if (!a)
        a = LinhaAcessoItem(QStringLiteral("MNUPedidos"));
    return a && a->alterar;
}
} // namespace

TLCT_TELE_VENDA::TLCT_TELE_VENDA(Connection *conexao, QWidget *parent)
    : FormManutencao({"TLCT_TELE_VENDA", "Tele Venda", "txtPedido", "Atenção: Grave as Informações Antes de Sair !",
                      true, false},
                     parent),
      conexao_(&ConexaoDoFormulario(conexao))
{
    dbTeleVendas = ComNome(new QComboBox(pagina()), "dbTeleVendas");
    // mostrar and gravar depend on this order: index 0 stands for "S", index 1 for "N".
    dbTeleVendas->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    dbTeleVendedor = ComNome(new QLineEdit(pagina()), "dbTeleVendedor");
    dbTeleVendedor->setMaximumWidth(90);
    lblNomeTeleVenda = ComNome(new QLabel(pagina()), "lblNomeTeleVenda");
    dbAnotacao = ComNome(new QPlainTextEdit(pagina()), "dbAnotacao");
    memo = dbAnotacao;
    txtCodigo->setReadOnly(true);
    auto *f = new QFormLayout(pagina());
    f->addRow(QStringLiteral("Pedido"), txtCodigo);
    f->addRow(QStringLiteral("Tele Vendas"), dbTeleVendas);
    auto *v = new QHBoxLayout;
    v->addWidget(dbTeleVendedor);
    v->addWidget(lblNomeTeleVenda, 1);
    f->addRow(QStringLiteral("Vendedor"), v);
    f->addRow(QStringLiteral("Anotação"), dbAnotacao);
}

QString TLCT_TELE_VENDA::codigoInicial() const
{
    return PedidoSelecionado > 0 ? QString::number(PedidoSelecionado) : QString();
}

// Serves both the plain read and the one in gravar. With bloquear, WITH LOCK holds the row until
// the transaction ends, so the values compared there cannot change before the UPDATE. *achou tells
// a missing row from one whose fields are empty.
TLCT_TELE_VENDA::Valores TLCT_TELE_VENDA::ler(Connection &c, int pedido, bool bloquear, bool *achou)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT TELE_VENDAS, TELE_VENDEDOR, ANOTACAO FROM PEDIDO WHERE EMPRESA = :EMPRESA "
                                  "AND PEDIDO = :PEDIDO") +
                       (bloquear ? QStringLiteral(" WITH LOCK") : QString()),
                   {{"EMPRESA", EmpresaAtual}, {"PEDIDO", pedido}});
    *achou = !q->IsEmpty();
    Valores v;
    if (*achou) {
        v.teleVendas = texto(*q, "TELE_VENDAS");
        if (!q->value(QStringLiteral("TELE_VENDEDOR")).isNull())
            v.vendedor = inteiro(*q, "TELE_VENDEDOR");
        v.anotacao = dbvalue::toString(q->value(QStringLiteral("ANOTACAO")));
    }
    return v;
}

bool TLCT_TELE_VENDA::carregar(const QString &codigo)
{
    bool ok = false;
    pedido_ = codigo.toInt(&ok);
    direito_ = podeAlterar();
    lidos_ = ler(*conexao_, pedido_, false, &achou_);
    // Text that is not a number makes toInt give 0 and the query still runs, but ok keeps achou_
    // false whatever it finds.
    achou_ = ok && achou_;
    return achou_;
}

// carregar reports just the row, so it can succeed for a user without the right; this asks for
// both.
bool TLCT_TELE_VENDA::carregado() const { return achou_ && direito_; }

void TLCT_TELE_VENDA::mostrar()
{
    dbTeleVendas->setCurrentIndex(lidos_.teleVendas == QLatin1String("S") ? 0 : 1);
    dbTeleVendedor->setText(lidos_.vendedor ? QString::number(*lidos_.vendedor) : QString());
    dbAnotacao->setPlainText(lidos_.anotacao);
    mostrarVendedor();
    for (QWidget *w : std::initializer_list<QWidget *>{dbTeleVendas, dbTeleVendedor, dbAnotacao})
        w->setEnabled(editando());
}

// Looks up the text now in the field, not lidos_, so a code just typed or searched gets its name
// before the save. Text that is not a number skips the query; it or an unknown code leaves the
// label blank.
void TLCT_TELE_VENDA::mostrarVendedor()
{
    bool ok = false;
    const int v = dbTeleVendedor->text().trimmed().toInt(&ok);
    LinhaLida l(*conexao_, QStringLiteral("SELECT NOME FROM VENDEDOR WHERE VENDEDOR = :VENDEDOR"));
    lblNomeTeleVenda->setText(ok && l.p("VENDEDOR", v).abrir() ? l.t("NOME") : QString());
}

void TLCT_TELE_VENDA::focarAoAlterar() { dbTeleVendas->setFocus(); }

bool TLCT_TELE_VENDA::gravar()
{
    Valores novos;
    novos.teleVendas = dbTeleVendas->currentIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N");
    bool ok = false;
    // Blank or non-numeric text leaves vendedor empty, which the UPDATE writes as NULL.
    const int v = dbTeleVendedor->text().trimmed().toInt(&ok);
    if (ok)
        novos.vendedor = v;
    novos.anotacao = dbAnotacao->toPlainText();
    // The widgets are read before this point, so a repeated run writes the same values but takes a
    // new transaction and a new locked read.
    const bool gravou = RepetirEmConflito(*conexao_, [&] {
        TransactionScope tx(*conexao_);
        // ler stands first in the test because it sets achou. achou is needed as well, since a
        // deleted row yields empty Valores that could equal an empty lidos_.
        bool achou = false;
        // the row as read when the edit began: another station's change is
        // never written over
        if (ler(*conexao_, pedido_, true, &achou) != lidos_ || !achou)
            return false;
        executar(*conexao_,
                 QStringLiteral("UPDATE PEDIDO SET TELE_VENDAS = :TELE, TELE_VENDEDOR = :VENDEDOR, ANOTACAO = :ANOTACAO "
                                "WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"),
                 {{"TELE", novos.teleVendas},
                  {"VENDEDOR", novos.vendedor ? QVariant(*novos.vendedor) : QVariant()},
                  {"ANOTACAO", novos.anotacao},
                  {"EMPRESA", EmpresaAtual},
                  {"PEDIDO", pedido_}});
        tx.commit();
        return true;
    });
    if (!gravou)
        Dialogs::Error(RegistroAlteradoPorOutroUsuario().message());
    return gravou;
}

bool TLCT_TELE_VENDA::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1 && editando() && focusWidget() == dbTeleVendedor) {
        const QString codigo = AbrirPesquisa(QStringLiteral("TPESQUISA_VENDEDOR"));
        // An empty result from the search leaves the seller already in the field.
        if (!codigo.isEmpty())
            dbTeleVendedor->setText(codigo);
        mostrarVendedor();
        return true;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == dbTeleVendedor)
        mostrarVendedor();
    return FormManutencao::FormKeyDown(e);
}

[[gnu::cold]] void RegistrarTeleVenda()
{
    FormRegistry::registrar(QStringLiteral("TLCT_TELE_VENDA"), [] { return new TLCT_TELE_VENDA; });
}
