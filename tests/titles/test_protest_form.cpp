// The protest form of both sides, a row per side, driven by keys: another
// company's bill is not found, the bill of the company is, an impossible
// date is refused with the edit kept, closing during the edit is refused,
// and the edit is cancelled; each told in the side's words and box.
#include "tests/cash/payables/payables_seed.h"
#include "tests/receivables/settlement/settlement_seed.h"

#include "cash/payables/protest_form.h"
#include "receivables/protest/protest_form.h"

#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"
#include "register_db.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace
{

// What differs between the two sides, so that one test body serves both. The texts in `numero`,
// `data` and `parte` are object names by which the test finds the widgets.
struct LadoProtestoTeste {
    const char *nome;
    void (*semear)(Connection &); // a bill 1 of company 1 and a bill 2 of company 2
    // Returns a form made with new; the caller owns it, and the test puts it in a unique_ptr at
    // once.
    FormularioProtesto *(*criar)();
    const char *numero, *data, *parte;
    Dialogs::Kind naoLocalizado;
    const char *dataInvalida; // told for "31/02/2024"
    Dialogs::Kind caixaData;
    const char *avisoFechar;
    Dialogs::Kind caixaFechar;
};

// The lambdas capture nothing, which is what lets them convert to the plain function pointers of
// the struct. The messages hold accented letters and are read back with fromUtf8, while the widget
// names are plain ASCII.
const LadoProtestoTeste kLados[] = {
    {"Receber", &semente_baixa::cadastros, []() -> FormularioProtesto * { return new TPROTESTO_RECEBER; }, "txtCodigo",
     "txtDataProtesto", "lblCliente", Dialogs::Kind::Information, "Data de protesto inválida !!!",
     Dialogs::Kind::Information, "Atenção: Grave as Informações !", Dialogs::Kind::Information},
    {"Pagar", &semente_pagar::cadastros, []() -> FormularioProtesto * { return new TPROTESTO_PAGAR; }, "txtNumero",
     "dbDataProtesto", "lblFornecedor", Dialogs::Kind::Warning, "'31/02/2024' não é uma data válida !",
     Dialogs::Kind::Warning, "ATENÇÃO: GRAVE AS INFORMAÇÕES !", Dialogs::Kind::Warning},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failure would show the parameter as raw bytes.
void PrintTo(const LadoProtestoTeste &l, std::ostream *os) { *os << l.nome; }

// The parameter comes in through WithParamInterface because RegisterDbTest is already a test
// fixture; TestWithParam would bring in a second testing::Test base.
class ProtestForm : public RegisterDbTest, public ::testing::WithParamInterface<LadoProtestoTeste>
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        GetParam().semear(dm.CONEXAO);
    }
};

TEST_P(ProtestForm, TellsAnUnknownBillAnImpossibleDateAndAPendingEditInTheSidesWords)
{
    const LadoProtestoTeste &lado = GetParam();
    const QString numero = QString::fromLatin1(lado.numero);
    std::unique_ptr<FormularioProtesto> f(lado.criar());
    Dialogs::script({Dialogs::Yes}); // the cancel
    FormDriver::run(*f, [&](FormDriver &d) {
        // Puts the number in place and presses Enter with the field focused, so the search starts
        // from the key as it would for a user.
        auto carregar = [&](const char *fatura) {
            d.find<QLineEdit>(numero)->setText(QString::fromLatin1(fatura));
            d.focus(numero);
            d.key(Qt::Key_Return);
        };
        carregar("2"); // company 2's bill
        // A bill of another company must leave no trace: the party's name stays blank and the edit
        // button disabled. This gives the first box.
        EXPECT_EQ(d.find<QLabel>(QString::fromLatin1(lado.parte))->text(), QString());
        EXPECT_FALSE(f->cmdAlterar->isEnabled());
        carregar("1");
        EXPECT_FALSE(d.find<QLabel>(QString::fromLatin1(lado.parte))->text().isEmpty());
        EXPECT_TRUE(f->cmdAlterar->isEnabled());
        d.key(Qt::Key_F3);
        ASSERT_TRUE(f->editando());
        // The number is locked during the edit, so another bill cannot be loaded over the pending
        // changes.
        EXPECT_FALSE(d.find<QLineEdit>(numero)->isEnabled());
        EXPECT_FALSE(f->cmdSair->isEnabled());
        EXPECT_TRUE(f->cmdGravar->isEnabled());
        d.find<QLineEdit>(QString::fromLatin1(lado.data))->setText(QStringLiteral("31/02/2024"));
        // February has no 31st, so the save is refused with the second box and the form stays in
        // edit.
        d.key(Qt::Key_F5);
        EXPECT_TRUE(f->editando());
        // F9 must do nothing here, not even tell a message: the third box belongs to closeWindow,
        // and one more would break the count of four below.
        d.key(Qt::Key_F9); // no exit while editing
        d.closeWindow();
        EXPECT_TRUE(d.isOpen());
        // The cancel asks first and takes the scripted Yes. With the edit over, the same F9 that
        // was ignored before closes the form.
        d.key(Qt::Key_F6);
        EXPECT_FALSE(f->editando());
        d.key(Qt::Key_F9);
        EXPECT_FALSE(d.isOpen());
    });
    const QList<Dialogs::Record> &caixas = Dialogs::shown();
    // Checked with ASSERT because the entries 0 to 3 are indexed next. They follow the order of
    // the steps: bill not found, date refused, close refused, cancel asked.
    ASSERT_EQ(caixas.size(), 4) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(caixas[0].kind, lado.naoLocalizado);
    EXPECT_EQ(caixas[0].text, QStringLiteral("Registro não localizado !!!"));
    EXPECT_EQ(caixas[1].kind, lado.caixaData);
    EXPECT_EQ(caixas[1].text, QString::fromUtf8(lado.dataInvalida));
    EXPECT_EQ(caixas[2].kind, lado.caixaFechar);
    EXPECT_EQ(caixas[2].text, QString::fromUtf8(lado.avisoFechar));
    EXPECT_EQ(caixas[3].kind, Dialogs::Kind::Confirmation);
    EXPECT_EQ(caixas[3].text, QStringLiteral("Deseja Cancelar?"));
}

INSTANTIATE_TEST_SUITE_P(Lados, ProtestForm, ::testing::ValuesIn(kLados),
                         [](const ::testing::TestParamInfo<LadoProtestoTeste> &i) { return std::string(i.param.nome); });

} // namespace
