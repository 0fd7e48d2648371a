/*
 * Turns a number of boxes into units and a total into a unit price, then hands both to the caller.
 * Enter drives it: in the boxes field it fills the units, in the total field the price. The edits'
 * text is the working state, read again at each step. Resultado is set in Ok alone, just before
 * mrOk, so a new form left by "&Sair" holds none.
 */
#include "product_unit_form.h"

#include "order_totals.h"

#include "core/report/format_float.h"
#include "core/ui/dialogs.h"
#include "core/utils/conversion_error.h"
#include "core/utils/number_routines.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Blank text and text that does not convert both read as zero, so callers test amounts and catch
// nothing.
Decimal lido(const QLineEdit *e)
{
    try {
        return e->text().trimmed().isEmpty() ? Decimal() : TextoParaValor(e->text());
    } catch (const ErroConversao &) {
        return Decimal();
    }
}

} // namespace

TPRODUTO_UNIDADE::TPRODUTO_UNIDADE(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TPRODUTO_UNIDADE"));
    setCaption(QStringLiteral("Unidades Produtos"));
    setNavigationKeys(true);
    auto *l = new QFormLayout(this);
    auto edit = [&](const char *nome, const char *rotulo) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        l->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    txtCaixas = edit("txtCaixas", "CAIXAS");
    txtUnidades = edit("txtUnidades", "UNIDADES");
    txtTotal = edit("txtTotal", "TOTAL");
    txtValorUnitario = edit("txtValorUnitario", "VALOR UNITÁRIO");
    txtValorUnitario->setReadOnly(true);
    auto *botoes = new QHBoxLayout;
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdSair = new QPushButton(QStringLiteral("&Sair"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    for (QPushButton *b : {cmdOk, cmdSair}) {
        // Qt lets an auto-default button in a dialog answer Enter; turned off, the key stays with
        // FormKeyDown.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    l->addRow(botoes);
    connect(cmdOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

bool TPRODUTO_UNIDADE::CalcularUnidades()
{
    if (!(UnidadesPorCaixa > Decimal())) {
        Dialogs::Information(QStringLiteral("Produto sem quantidade de unidades por caixa !\nInforme as unidades."));
        txtUnidades->setFocus();
        return false;
    }
    // Overwrites units typed by hand.
    txtUnidades->setText(FormatFloat(QStringLiteral("#####0"), UnidadesDasCaixas(lido(txtCaixas), UnidadesPorCaixa)));
    return true;
}

bool TPRODUTO_UNIDADE::CalcularValorUnitario()
{
    const std::optional<Decimal> unitario = ValorUnitarioDasUnidades(lido(txtTotal), lido(txtUnidades));
    if (!unitario) {
        Dialogs::Information(QStringLiteral("Informe a quantidade de unidades !"));
        txtUnidades->setFocus();
        return false;
    }
    txtValorUnitario->setText(FormatFloat(QStringLiteral("###,##0.00"), *unitario));
    return true;
}

void TPRODUTO_UNIDADE::Ok()
{
    if (!CalcularValorUnitario())
        return;
    // The optional holds a value here because the check above used the same two texts. The price
    // is computed again, not read back from txtValorUnitario, whose text is formatted to two
    // decimals.
    Resultado = Quantidade{lido(txtUnidades), *ValorUnitarioDasUnidades(lido(txtTotal), lido(txtUnidades))};
    setModalResult(mrOk);
}

bool TPRODUTO_UNIDADE::FormKeyDown(QKeyEvent *e)
{
    // Returning true swallows Enter, so the focus stays where the failed calculation put it.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (focusWidget() == txtCaixas && !CalcularUnidades())
            return true;
        if (focusWidget() == txtTotal && !CalcularValorUnitario())
            return true;
        if (focusWidget() == txtUnidades && txtUnidades->text().isEmpty())
            return true;
    }
    return Form::FormKeyDown(e);
}
