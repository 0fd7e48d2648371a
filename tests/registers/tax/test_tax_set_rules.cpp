// The save checks of a tax set, read from the rule table, and the defaults a
// new set takes from the company's regime and from its transaction.
#include "registers/tax_set_rules.h"

#include <gtest/gtest.h>

namespace {

// Checks the rules of a tax set on plain values, with no form or database: whether a set may be
// saved, what a regime proposes, and what a transaction fills into a new set. The save rules are
// driven by a table: valido() builds a set that passes, each case spoils it through its own
// function, and one loop compares the decision, the message and the focus. The first rule that
// matches decides, so cases that match two rules pin down their order. Amounts are parsed from
// text with a decimal point, whatever the locale.
Decimal dec(const char *s) { return Decimal::fromInvariantString(QString::fromLatin1(s)); }

// a set that passes every rule: an exit within SP, CST 00 on a full base,
// in a Lucro Real company
ConjuntoEmValidacao valido()
{
    // Fields not set here keep the defaults of the struct, which must describe a set with a valid
    // CFOP and no duplicate. A change to those defaults would reach every case.
    ConjuntoEmValidacao c;
    // Origin, destination and the company's own state start equal, as digit 5 demands. A case then
    // moves just the states it is about.
    c.ufOrigem = c.ufDestino = c.ufEmpresa = QStringLiteral("SP");
    c.digitoCfop = QStringLiteral("5");
    // The code and the base belong together: CST 0 requires a base of 100, so changing either one
    // alone makes the set fail, as the cases with CST 20 and with base 80 show.
    c.cstIcms = 0;
    c.bcIcms = 100;
    // This regime adds no list of allowed codes: even CST 5 without a base is saved under it.
    // Cases about such lists must therefore set another regime.
    c.enquadramento = QStringLiteral("03 - Lucro Real");
    return c;
}

struct Caso {
    const char *nome;
    // A plain function pointer, so the lambdas in the table cannot capture anything and each case
    // carries its own values in its body.
    void (*muda)(ConjuntoEmValidacao &);
    // True does not imply silence: some cases are saved and still give a notice and a focus.
    bool grava;
    const char *mensagem; // the start of the message; nullptr: none
    // The control the form should go to, or Nenhum when the message concerns the set as a whole.
    FocoConjunto foco;
};

// The first digit of the CFOP sets what the states must be: 1 and 5 stay within SP, 2 and 6 cross
// the border, 3 and 7 need EX on the foreign side. With digit 6, SP to PR is saved, PR to RJ is
// refused for its origin and SP to SP for its destination. The cases on codes and bases keep the
// states valid, so that only the rule in question can answer.
const Caso kCasos[] = {
    {"valido", [](ConjuntoEmValidacao &) {}, true, nullptr, FocoConjunto::Nenhum},
    {"novo repetido", [](ConjuntoEmValidacao &c) { c.conjuntoRepetido = 3; }, false,
     "Já Existe Um Conjunto Cadastrado !!!", FocoConjunto::Nenhum},
    {"alterado para a chave de outro", [](ConjuntoEmValidacao &c) { c.inserindo = false; c.conjuntoRepetido = 3; },
     false, "Já Existe Um Conjunto Cadastrado !!!\rA transação, o grupo, a origem e o destino informados já são do conjunto 3.",
     FocoConjunto::Nenhum},
    // a CFOP outside the digit stops the save there, even with a later rule broken too
    {"cfop invalido para", [](ConjuntoEmValidacao &c) { c.cfopValido = false; c.ufDestino = QStringLiteral("PR"); }, false,
     "CÓDIGO NÃO ENCONTRADO !!!", FocoConjunto::Cfop},
    {"estadual com destino fora", [](ConjuntoEmValidacao &c) { c.ufDestino = QStringLiteral("PR"); }, false,
     "Atenção: Transação Estadual com UF Errada !!!\rTransação deverá ser origem e destino para UF:SP", FocoConjunto::Nenhum},
    {"entrada estadual com origem fora", [](ConjuntoEmValidacao &c) { c.digitoCfop = "1"; c.ufOrigem = "PR"; }, false,
     "Atenção: Transação Estadual com UF Errada !!!", FocoConjunto::Nenhum},
    {"entrada interestadual dentro do estado", [](ConjuntoEmValidacao &c) { c.digitoCfop = "2"; }, false,
     "Atenção: Transação Interestadual com UF Errada !!!\rTransação deverá ser origem e destino para UF:SP", FocoConjunto::Nenhum},
    {"entrada interestadual valida", [](ConjuntoEmValidacao &c) { c.digitoCfop = "2"; c.ufOrigem = "PR"; }, true, nullptr,
     FocoConjunto::Nenhum},
    {"entrada interestadual com destino fora", [](ConjuntoEmValidacao &c) { c.digitoCfop = "2"; c.ufOrigem = "PR"; c.ufDestino = "RJ"; },
     false, "Atenção: Transação Interestadual com UF Errada !!!\rUF Destino deve ser igual da UF:SP", FocoConjunto::Nenhum},
    {"saida interestadual com origem fora", [](ConjuntoEmValidacao &c) { c.digitoCfop = "6"; c.ufOrigem = "PR"; c.ufDestino = "RJ"; },
     false, "Atenção: Transação Interestadual com UF Errada !!!\rUF origem deve ser igual da UF:SP", FocoConjunto::Nenhum},
    {"saida interestadual para o proprio estado", [](ConjuntoEmValidacao &c) { c.digitoCfop = "6"; }, false,
     "Atenção: Transação Interestadual com UF Errada !!!\rUF destino deve ser diferente da UF:SP", FocoConjunto::Nenhum},
    {"saida interestadual valida", [](ConjuntoEmValidacao &c) { c.digitoCfop = "6"; c.ufDestino = "PR"; }, true, nullptr,
     FocoConjunto::Nenhum},
    {"importacao sem EX", [](ConjuntoEmValidacao &c) { c.digitoCfop = "3"; }, false,
     "Atenção: Transação Exterior com UF Errada !!!\rTransação deverá ser origem do exterior e destino para UF:SP", FocoConjunto::Nenhum},
    {"importacao valida", [](ConjuntoEmValidacao &c) { c.digitoCfop = "3"; c.ufOrigem = "EX"; }, true, nullptr, FocoConjunto::Nenhum},
    {"exportacao sem EX", [](ConjuntoEmValidacao &c) { c.digitoCfop = "7"; }, false,
     "Atenção: Transação Exterior com UF Errada !!!\rTransação deverá ser origem para UF:SP", FocoConjunto::Nenhum},
    {"exportacao valida", [](ConjuntoEmValidacao &c) { c.digitoCfop = "7"; c.ufDestino = "EX"; }, true, nullptr, FocoConjunto::Nenhum},
    {"CST 20 com base 100", [](ConjuntoEmValidacao &c) { c.cstIcms = 20; }, false,
     "Atenção: Você Informou que tem redução nao base de cálculo de ICMS.Informe a Base de Cálculo de ICMS Menor que 100%",
     FocoConjunto::CstIcms},
    {"CST 20 com base 61,11", [](ConjuntoEmValidacao &c) { c.cstIcms = 20; c.bcIcms = dec("61.11"); }, true, nullptr, FocoConjunto::Nenhum},
    {"CST 0 com base 80", [](ConjuntoEmValidacao &c) { c.bcIcms = 80; }, false,
     "Atenção: Você Informou que não tem redução nao base de cálculo de ICMS.Informe a base de cálculo de ICMS = 100",
     FocoConjunto::CstIcms},
    // the notice saves at once: the regime's list is not read after it
    {"CST 40 com base 100 grava com aviso", [](ConjuntoEmValidacao &c) { c.cstIcms = 40; c.enquadramento = "01 - Simples Nacional"; },
     true, "Atenção: Você Informou que não é tributado.\rInforme a base de cálculo de ICMS = 0\rCaso contrário o sistema fará o cálculo para ICMS Dispensado !",
     FocoConjunto::BaseIcms},
    {"Simples CSOSN 102 com base 100 grava com aviso", [](ConjuntoEmValidacao &c) { c.cstIcms = 102; c.enquadramento = "01 - Simples Nacional"; },
     true, "Atenção: Você Informou que não é tributado.", FocoConjunto::BaseIcms},
    {"Simples CSOSN 101 com base 100", [](ConjuntoEmValidacao &c) { c.cstIcms = 101; c.enquadramento = "01 - Simples Nacional"; },
     true, nullptr, FocoConjunto::Nenhum},
    {"Simples CSOSN 102 sem base", [](ConjuntoEmValidacao &c) { c.cstIcms = 102; c.bcIcms = 0; c.enquadramento = "01 - Simples Nacional"; },
     true, nullptr, FocoConjunto::Nenhum},
    {"Simples CST 40 sem base", [](ConjuntoEmValidacao &c) { c.cstIcms = 40; c.bcIcms = 0; c.enquadramento = "01 - Simples Nacional"; },
     false, "Código situação tributária inválida para simples nacional !!!\r\rValores válidos [101-102-103-201-202-203-300-400-500-900]",
     FocoConjunto::CstIcms},
    {"Presumido CST 41 sem base", [](ConjuntoEmValidacao &c) { c.cstIcms = 41; c.bcIcms = 0; c.enquadramento = "02 - Lucro Presumido"; },
     true, nullptr, FocoConjunto::Nenhum},
    {"Presumido CST 5 sem base", [](ConjuntoEmValidacao &c) { c.cstIcms = 5; c.bcIcms = 0; c.enquadramento = "02 - Lucro Presumido"; },
     false, "Código situação tributária inválido !!!\r\rValores válidos [00-10-20-30-40-41-50-51-60-70-90]", FocoConjunto::CstIcms},
    {"Presumido CST 101 sem base", [](ConjuntoEmValidacao &c) { c.cstIcms = 101; c.bcIcms = 0; c.enquadramento = "02 - Lucro Presumido"; },
     false, "A CST esta errada !!!", FocoConjunto::CstIcms},
    {"Real qualquer CST sem base", [](ConjuntoEmValidacao &c) { c.cstIcms = 5; c.bcIcms = 0; }, true, nullptr, FocoConjunto::Nenhum},
};

TEST(TaxSetRules, EachWorkedCaseIsDecidedByTheFirstRuleItMatches)
{
    for (const Caso &k : kCasos) {
        SCOPED_TRACE(k.nome);
        // A fresh set for each case, so no change carries over to the next one.
        ConjuntoEmValidacao c = valido();
        k.muda(c);
        // CST 40 under Simples Nacional shows why the order counts: with base 100 the notice
        // answers first and the set is saved, while with base 0 the notice does not apply and the
        // regime's list refuses the code.
        const ResultadoValidacao r = ValidarConjunto(c);
        EXPECT_EQ(r.grava, k.grava);
        // Only the start of a message is compared, so a case may leave out its tail. A case
        // without a message demands an empty one, so an unexpected notice on a saved set also
        // fails.
        if (k.mensagem)
            EXPECT_TRUE(r.mensagem.startsWith(QString::fromUtf8(k.mensagem))) << r.mensagem.toStdString();
        else
            EXPECT_TRUE(r.mensagem.isEmpty()) << r.mensagem.toStdString();
        EXPECT_EQ(r.foco, k.foco);
    }
}

TEST(TaxSetRules, TheCfopNoticeNamesTheSetAndTheDigitItMustStartWith)
{
    ConjuntoEmValidacao c = valido();
    // The only rule broken, so the message must be the CFOP one.
    c.cfopValido = false;
    c.nomeTransacao = QStringLiteral("VENDA");
    c.nomeGrupo = QStringLiteral("BEBIDAS");
    // Compared in full, unlike the table's cases: the names, both states and the digit 5 in
    // brackets all come from the set, and the lines are parted by a carriage return alone.
    EXPECT_EQ(ValidarConjunto(c).mensagem,
              QStringLiteral("CÓDIGO NÃO ENCONTRADO !!!\r\rTRANSAÇÃO :VENDA\rGRUPO TRIBUTAÇÃO :BEBIDAS\rORIGEM :SP\r"
                             "DESTINO:SP\r\rCodigo da Operação deverá ser Iniciado com [5]\r\r"
                             "Pressione [F1] para consultar a Tabela"));
}

TEST(TaxSetRules, RegimeDefaults)
{
    // The one regime tested that has rates of its own; the loop below covers the fallback.
    const PadroesRegime presumido = PadroesDoRegime(QStringLiteral("02 - Lucro Presumido"));
    EXPECT_EQ(presumido.cstPis, 1);
    EXPECT_EQ(presumido.cstCofins, 1);
    EXPECT_EQ(presumido.aliquotaPis, dec("0.65"));
    EXPECT_EQ(presumido.aliquotaCofins, dec("3.00"));
    // Another regime and an unknown text get the same answer, code 49 and no rate, so a badly
    // filled company is not given the rates of Lucro Presumido.
    for (const char *outro : {"01 - Simples Nacional", "03 - Lucro Real", "", "XX"}) {
        SCOPED_TRACE(outro);
        const PadroesRegime p = PadroesDoRegime(QString::fromLatin1(outro));
        EXPECT_EQ(p.cstPis, 49);
        EXPECT_EQ(p.cstCofins, 49);
        EXPECT_EQ(p.aliquotaPis, Decimal());
        EXPECT_EQ(p.aliquotaCofins, Decimal());
    }
}

TEST(TaxSetRules, ATransactionTypedIntoANewSetProposesItsStatesAndCodes)
{
    // The two-digit prefix is enough to select the regime: the exit below gets the same code 1 and
    // rate 3 as with the full name.
    const PadroesRegime presumido = PadroesDoRegime(QStringLiteral("02"));
    // The values on screen before the transaction was typed. The states PR and RJ and the rate 5
    // differ from all results expected below, so any of them left over would show.
    ValoresTransacao antes;
    antes.ufOrigem = QStringLiteral("PR");
    antes.ufDestino = QStringLiteral("RJ");
    antes.cstPis = antes.cstCofins = 1;
    antes.aliquotaPis = 5;

    // An interstate entry comes to the company, so the destination becomes SP. The origin cannot
    // be known from the transaction, and the old PR is cleared for the user to fill in.
    const ValoresTransacao entradaInter = ValoresDaTransacao(antes, "E", "2", "SP", presumido);
    EXPECT_EQ(entradaInter.ufOrigem, QString());
    EXPECT_EQ(entradaInter.ufDestino, QStringLiteral("SP"));
    EXPECT_EQ(entradaInter.cstIpi, 49);
    // An entry takes 99 here and not the regime's 1, and the old rate of 5 is dropped with it.
    EXPECT_EQ(entradaInter.cstPis, 99);
    EXPECT_EQ(entradaInter.cstCofins, 99);
    EXPECT_EQ(entradaInter.aliquotaPis, Decimal());
    // The CFOP is started with the digit it has to begin with.
    EXPECT_EQ(entradaInter.cfop, QStringLiteral("2"));

    // The mirror case: the goods leave SP, so the origin is filled and the destination is cleared.
    const ValoresTransacao saidaInter = ValoresDaTransacao(antes, "S", "6", "SP", presumido);
    EXPECT_EQ(saidaInter.ufOrigem, QStringLiteral("SP"));
    EXPECT_EQ(saidaInter.ufDestino, QString());
    EXPECT_EQ(saidaInter.cstIpi, 99);
    // An exit does take the regime's codes and rates: 1 for PIS and 3 for COFINS.
    EXPECT_EQ(saidaInter.cstPis, 1);
    EXPECT_EQ(saidaInter.aliquotaCofins, dec("3"));

    // Each text packs two arguments: E1 is split into type E and digit 1.
    for (const char *tipoDigito : {"E1", "S5"}) {
        SCOPED_TRACE(tipoDigito);
        const ValoresTransacao v = ValoresDaTransacao(antes, QString(QChar::fromLatin1(tipoDigito[0])),
                                                      QString(QChar::fromLatin1(tipoDigito[1])), "SP", presumido);
        // Within the state both ends are known, so PR and RJ are both replaced by the company's
        // SP.
        EXPECT_EQ(v.ufOrigem, QStringLiteral("SP"));
        EXPECT_EQ(v.ufDestino, QStringLiteral("SP"));
    }
}

} // namespace
