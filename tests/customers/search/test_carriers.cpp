// Carriers and plates: a plate is the key the user types, and a plate typed
// twice is refused; a new carrier is checked, saved with its plate states,
// and copied to the supplier table with its analytic account, the two in
// one transaction; the carrier search warns about a registration the state
// would reject and still picks it.
#include "tests/registers/register_fixture.h"
#include "tests/support/main_module_db.h"

#include "customers/carrier_forms.h"
#include "customers/customer_accounts.h"

#include "core/kernel/calc_fields.h"

#include "core/utils/system_routines.h"

#include <QPushButton>
#include <QUrl>

namespace {

// Fixture with company 1 in city 7, state PR, and customer 3 as the owner for typed plates. The
// company wants an analytic account per supplier under 2.1.05, but that group account is not
// written here: a test that copies a carrier or a customer to the supplier table has to add it
// with conta() first.
class Carriers : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        InstalarCalculosPrincipais();
        CriarModulosDeAreaDoTeste();
        // The state of this city is what the tests rely on: PR is the default state of the plates
        // and the one the registrations are checked against.
        exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (7, 'CURITIBA', 'PR', 1)"));
        exec(QStringLiteral("UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
                            "ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, CONTA_ANALITICA_FORNECEDOR, GRUPO_FORNECEDOR) "
                            "VALUES (1, 0, 0, 0, 7, 'LOJA TESTE', 'LOJA TESTE LTDA', '11.222.333/0001-81', 'RUA A', "
                            "'CENTRO', '80.000-000', 0, 'S', '2.1.05') MATCHING (EMPRESA)"));
        // CADASTRO is left out; the test that copies this customer to the supplier table fills it
        // in first.
        exec(QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, "
                            "ATIVO) VALUES (1, 3, 'F', 'JOSE', 'JOSE DA SILVA', 7, 'RUA', 'CENTRO', '80.000-000', 'S')"));
    }
    void TearDown() override
    {
        // Form instances held by the registry go first, then the area modules, then the base
        // fixture, so no form outlives the modules it may be using.
        FormRegistry::liberarInstancias();
        LiberarModulosDeArea();
        RegisterFormsTest::TearDown();
    }
    // Writes an account with GERENCIAL left null, so that the accounts made by a copy can be
    // counted apart from these. The text is spliced into the statement, so it must not contain a
    // quote.
    void conta(int codigo, const QString &c)
    {
        exec(QStringLiteral("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
                            "VALUES (1, %1, '%2', '2026-01-02', 'S', 'D', 'S', 'CONTA')").arg(codigo).arg(c));
    }
    // a new carrier's fields typed, its first plate as given
    static void digitarTransportador(FormDriver &d, const QString &placa)
    {
        // Leaves the CNPJ to the caller, since the placeholder and a typed number are separate
        // cases. The city typed is 7, in PR, the state for which the registration at the end is
        // valid.
        d.type(QStringLiteral("dbNome"), QStringLiteral("RAPIDO SUL"));
        d.type(QStringLiteral("dbEndereco"), QStringLiteral("RUA C"));
        d.type(QStringLiteral("dbBairro"), QStringLiteral("CENTRO"));
        d.type(QStringLiteral("dbCEP"), QStringLiteral("80010000"));
        d.type(QStringLiteral("dbCidade"), QStringLiteral("7"));
        d.type(QStringLiteral("dbPlaca1"), placa);
        d.type(QStringLiteral("dbInscricao"), QStringLiteral("1234567850"));
    }
    // Inserts a carrier past the form and its checks, which is how an invalid registration gets
    // in. Each row has the same CNPJ, phone and person type J, so a test that needs two distinct
    // carriers has to update one of them.
    void transportador(int codigo, const char *nome, const char *ie)
    {
        exec(QStringLiteral("INSERT INTO TRANSPORTADOR (TRANSPORTADOR, PESSOA, NOME, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, "
                            "FONE, CNPJ, INSCRICAO, OBS) VALUES (%1, 'J', '%2', 'RUA B', 45, 'CENTRO', '80.000-000', 7, "
                            "'(41)3333-4444', '11.444.777/0001-61', '%3', 'FRETE')").arg(codigo).arg(QString::fromLatin1(nome), QString::fromLatin1(ie)));
    }
};

TEST_F(Carriers, APlateIsTheTypedKeyAndTakenOnce)
{
    // Each round uses a form of its own, so the second refusal rests on the stored plate and not
    // on anything the first form remembered.
    for (int vez = 0; vez < 2; ++vez) {
        TCADPlaca f;
        FormDriver::run(f, [&](FormDriver &d) {
            d.key(Qt::Key_F2);
            EXPECT_EQ(d.focusedName(), QStringLiteral("dbPlaca"));
            // Typed without naming a control: F2 has put the focus on the plate, as the check
            // above makes sure.
            d.type(QStringLiteral("abc1234"));
            // upper-cased as typed; the save gives the former plate its hyphen
            EXPECT_EQ(texto(d, QStringLiteral("dbPlaca")), QStringLiteral("ABC1234"));
            d.type(QStringLiteral("dbCliente"), QStringLiteral("3"));
            d.type(QStringLiteral("dbDescricao"), QStringLiteral("caminhao"));
            d.key(Qt::Key_F5);
            if (vez == 0) {
                EXPECT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join('|').toStdString();
                EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("NOME_CLIENTE")).AsString().trimmed(), QStringLiteral("JOSE"));
            } else {
                // the same plate again: refused, still being typed
                EXPECT_EQ(f.Dados().State(), DataSetState::Insert);
                EXPECT_FALSE(Dialogs::shownTexts().isEmpty());
                // The refused plate is still being inserted and is cancelled before the form ends.
                Dialogs::script({Dialogs::Yes});
                d.key(Qt::Key_F6);
            }
        });
    }
    // Shows both changes made to typed text, the hyphen in ABC-1234 and the upper-case
    // description, along with BLOQUEADA, which nobody typed and which defaults to N.
    EXPECT_EQ(scalar(QStringLiteral("SELECT PLACA || '|' || CLIENTE || '|' || BLOQUEADA || '|' || DESCRICAO FROM PLACA"))
                  .toString(),
              QStringLiteral("ABC-1234|3|N|CAMINHAO"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PLACA")).toInt(), 1);
}

TEST_F(Carriers, NewCarrierIsCheckedAndTakesTheCompanysStateForItsPlates)
{
    TCADTRANSPORTADOR f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbNome"));
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("CNPJ")).AsString(), QStringLiteral("00.000.000/0000-00"));
        digitarTransportador(d, QStringLiteral("ABC-1234"));
        // the placeholder CNPJ does not pass the check
        d.key(Qt::Key_F5);
        // The whole list is compared, so the CNPJ has to be the one complaint about the fields
        // typed above.
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("CNPJ Inválido !!!")});
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbCNPJ"));
        // The failed check has moved the focus to the CNPJ, so no control is named. Selecting
        // everything lets the new number replace the placeholder.
        d.key(Qt::Key_A, Qt::ControlModifier);
        d.type(QStringLiteral("11444777000161"));
        Dialogs::script({});
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join('|').toStdString();
    });
    // One plate was typed, yet both state columns hold PR: the default does not wait for a plate.
    // USUARIO is filled in by the register too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CNPJ || '|' || PLACA1_UF || '|' || PLACA2_UF || '|' || USUARIO FROM TRANSPORTADOR"))
                  .toString(),
              QStringLiteral("11.444.777/0001-61|PR|PR|Joao Silva"));
}

TEST_F(Carriers, AnAlphanumericCnpjAndAMercosulPlateAreSavedAsTheyAre)
{
    TCADTRANSPORTADOR f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        digitarTransportador(d, QStringLiteral("ABC1D23"));
        // A letter counts as its ASCII code less 48, so A is 17. With the usual CNPJ weights the
        // twelve characters add up to 459; 459 mod 11 is 8, which gives 3. The second sum is 424,
        // with remainder 6, which gives 5: hence the 35. Lower case is accepted and stored in
        // upper case.
        d.type(QStringLiteral("dbCNPJ"), QStringLiteral("12abc34501de35"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join('|').toStdString();
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT CNPJ || '|' || PLACA1 FROM TRANSPORTADOR")).toString(),
              QStringLiteral("12.ABC.345/01DE-35|ABC1D23"));

    // the plate register: the Mercosul plate as typed, a plate of neither form refused
    const struct {
        // A null armazenada marks a plate that must be refused.
        const char *digitada, *armazenada;
    } placas[] = {{"abc1d23", "ABC1D23"}, {"AB12345", nullptr}};
    for (const auto &p : placas) {
        Dialogs::script({});
        TCADPlaca placa;
        FormDriver::run(placa, [&](FormDriver &d) {
            d.key(Qt::Key_F2);
            d.type(QString::fromLatin1(p.digitada));
            d.type(QStringLiteral("dbCliente"), QStringLiteral("3"));
            d.type(QStringLiteral("dbDescricao"), QStringLiteral("caminhao"));
            d.key(Qt::Key_F5);
            if (p.armazenada)
                EXPECT_EQ(placa.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join('|').toStdString();
            else {
                // The notice constant has carriage returns where the recorded text has line feeds,
                // so they are exchanged before comparing.
                EXPECT_EQ(Dialogs::shownTexts(),
                          QStringList{QString(AvisoPlacaInvalida).replace(QLatin1Char('\r'), QLatin1Char('\n'))});
                EXPECT_EQ(d.focusedName(), QStringLiteral("dbPlaca"));
                Dialogs::script({Dialogs::Yes});
                d.key(Qt::Key_F6);
            }
        });
    }
    // LIST joins the plates of all rows, so this single value also proves that AB12345 was not
    // stored. The Mercosul plate gets no hyphen.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(PLACA) FROM PLACA")).toString(), QStringLiteral("ABC1D23"));
}

TEST_F(Carriers, CopyToSupplierCommitsTheSupplierWithItsAccountOrNothing)
{
    conta(10, QStringLiteral("2.1.05"));
    // An account already numbered 00007 under the group makes 00008 the next one, so the copy has
    // to go on from the highest suffix and not start at 00001.
    conta(11, QStringLiteral("2.1.05.00007"));
    transportador(1, "RAPIDO SUL", "1234567850");
    transportador(2, "LENTO NORTE", "1234567850");
    // transportador() gives both carriers the same CNPJ. Left so, the second copy would stop at
    // the notice about an existing supplier and never reach the constraint.
    exec(QStringLiteral("UPDATE TRANSPORTADOR SET CNPJ = '22.333.444/0001-05' WHERE TRANSPORTADOR = 2"));
    // the supplier insert of the second copy is refused after its account was written
    dm.CONEXAO.ExecuteDirect(QStringLiteral("ALTER TABLE FORNECEDOR ADD CONSTRAINT CK_TESTE_RECUSA CHECK (RAZAO <> 'LENTO NORTE')"));
    dm.CONEXAO.clearMetadataCache();
    TCADTRANSPORTADOR f;
    FormDriver::run(f, [&](FormDriver &d) {
        ASSERT_TRUE(f.Carregar(1));
        Dialogs::script({Dialogs::Yes});
        d.click(QStringLiteral("cmdReplicarFornecedor"));
        // The first text is the confirmation question and the second the result. value() gives an
        // empty string when the entry is missing, so a copy that shows nothing fails the check
        // without an index out of range.
        EXPECT_EQ(Dialogs::shownTexts().value(1), QStringLiteral("Fornecedor Codigo :1\nRAPIDO SUL\n Gerado com sucesso !"));
        // the same CNPJ again: named, not copied
        Dialogs::script({});
        d.click(QStringLiteral("cmdReplicarFornecedor"));
        EXPECT_EQ(Dialogs::shownTexts(),
                  QStringList{QStringLiteral("CPF/CNPJ do Transportador Já esta no Cadastro de fornecedores !!!\nCódigo :1")});
        ASSERT_TRUE(f.Carregar(2));
        Dialogs::script({Dialogs::Yes});
        // Called on the form and not through the button, so that the DbError reaches EXPECT_THROW
        // directly.
        EXPECT_THROW(f.ReplicarFornecedor(), DbError);
    });
    // In (41)3333-4444 the eighth character is the last 3 before the hyphen, which leaves 3-4444.
    // GERENCIAL holds the supplier's code, 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F.FORNECEDOR || '|' || TRIM(F.FANTASIA) || '|' || F.FONEI || '|' || TRIM(P.CONTA) || "
                                    "'|' || P.GERENCIAL FROM FORNECEDOR F JOIN PLANO_CONTAS P ON P.EMPRESA = 1 AND "
                                    "P.CODIGO = F.PLANO_CONTAS")).toString(),
              QStringLiteral("1|RAPIDO SUL|3-4444|2.1.05.00008|1")); // the phone from its 8th character
    // the refused copy left neither a supplier nor an account
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FORNECEDOR")).toInt(), 1);
    // The one counted belongs to the first copy, as the two written by conta() have no GERENCIAL.
    // A second would be the account of the refused supplier left behind.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PLANO_CONTAS WHERE GERENCIAL IS NOT NULL")).toInt(), 1);
}

TEST_F(Carriers, CarrierCopyThenCustomerCopyGiveTwoSuppliers)
{
    // The group has to exist because both copies create an account under it.
    conta(10, QStringLiteral("2.1.05"));
    // supplier 1 made by the register, which drew it from the generator
    exec(QStringLiteral("INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, "
                        "CIDADE) VALUES (1, 1, 'ATACADO', 'ATACADO', CURRENT_DATE, 'RUA', 'CENTRO', '80.000-000', 7)"));
    // The insert above names its code itself and does not move the generator. Set to 1, it gives 2
    // to the next copy; left behind, it could hand out a code already taken.
    dm.CONEXAO.ExecuteDirect(QStringLiteral("SET GENERATOR GEN_FORNECEDOR TO 1"));
    transportador(1, "RAPIDO SUL", "1234567850");
    TCADTRANSPORTADOR f;
    FormDriver::run(f, [&](FormDriver &d) {
        ASSERT_TRUE(f.Carregar(1));
        Dialogs::script({Dialogs::Yes});
        d.click(QStringLiteral("cmdReplicarFornecedor"));
        EXPECT_TRUE(Dialogs::shownTexts().last().startsWith(QStringLiteral("Fornecedor Codigo :2\n")))
            << Dialogs::shownTexts().join('|').toStdString();
    });
    // the customer's copy draws the next code from the same generator
    exec(QStringLiteral("UPDATE CLIENTE SET CADASTRO = '2026-01-02' WHERE CLIENTE = 3"));
    ASSERT_TRUE(Consultar(&dm.CLIENTE, {3}));
    // The 3 is the generator's next value after the carrier's 2; that the customer's own code is
    // also 3 plays no part.
    EXPECT_EQ(ContasCliente::ReplicarFornecedor(dm.CONEXAO, dm.CLIENTE, 1).codigo, 3);
    // The inner query puts the rows in code order before LIST joins them, so the text can be
    // compared as a whole.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(FORNECEDOR || ':' || TRIM(RAZAO), ',') FROM (SELECT FORNECEDOR, RAZAO "
                                    "FROM FORNECEDOR ORDER BY FORNECEDOR)")).toString(),
              QStringLiteral("1:ATACADO,2:RAPIDO SUL,3:JOSE DA SILVA"));
}

TEST_F(Carriers, SearchWarnsAboutAnInvalidRegistrationAndPicksIt)
{
    transportador(1, "BOA VIAGEM", "1234567850");
    // 123 is no valid registration for PR; this insert bypasses the form, so the search meets it
    // as stored data.
    transportador(2, "CARGA TORTA", "123");
    TPESQUISA_TRANSPORTADOR s;
    FormDriver::run(s, [&](FormDriver &d) {
        EXPECT_EQ(s.PESQUISA.RecordCount(), 2);
        EXPECT_TRUE(s.MensagemDaLinha(0).isEmpty());
        // The state in brackets comes from the carrier's city, 7 in PR. Row 1 is the second
        // carrier, whether the rows go by code or by name.
        EXPECT_EQ(s.MensagemDaLinha(1), QStringLiteral("I.E Inválida consulte o sintegra da UF[PR]"));
        // CAR leads to CARGA TORTA and Enter picks it. The warning comes up on the way, but the
        // code 2 checked after run() is still handed over in RetornoPesquisa.
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("CAR"));
        d.key(Qt::Key_Return);
        EXPECT_TRUE(Dialogs::shownTexts().value(0).startsWith(QStringLiteral("A inscrição do Transportador esta errada.")));
    });
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("2"));
}

} // namespace

namespace {

// Collects the addresses the buttons would open, so no browser starts; the order of the clicks
// fixes the order of the entries checked at the end.
TEST_F(Carriers, TheRevenueButtonOpensTheLookupOfTheCarriersPersonType)
{
    transportador(3, "TRANSPORTES SUL", "ISENTO");
    // transportador() always writes a company, so carrier 3 is turned into a person here while
    // carrier 4 stays J.
    exec(QStringLiteral("UPDATE TRANSPORTADOR SET PESSOA = 'F' WHERE TRANSPORTADOR = 3"));
    transportador(4, "TRANSPORTES NORTE", "ISENTO");
    QList<QUrl> abertos;
    // The setter returns the opener in place until now, which is kept so it can be put back. The
    // lambda refers to the local list and must not stay installed after this test.
    const AbridorSite anterior = DefinirAbridorSite([&](const QUrl &u) { abertos << u; });
    TCADTRANSPORTADOR f;
    FormDriver::run(f, [&](FormDriver &d) {
        for (const int codigo : {3, 4}) {
            ASSERT_TRUE(f.Carregar(codigo));
            d.find<QPushButton>(QStringLiteral("cmdReceita"))->click();
        }
        d.find<QPushButton>(QStringLiteral("cmdSintegra"))->click();
    });
    // Put back before the assertions, because a failed ASSERT_EQ returns at once and would leave
    // the opener pointing at a list that is gone.
    DefinirAbridorSite(anterior);
    // Has to be an ASSERT, as the lines below index the list up to entry 2.
    ASSERT_EQ(abertos.size(), 3);
    EXPECT_TRUE(abertos[0].toString().contains(QStringLiteral("/CPF/"))) << abertos[0].toString().toStdString();
    EXPECT_TRUE(abertos[1].toString().contains(QStringLiteral("cnpjreva"))) << abertos[1].toString().toStdString();
    EXPECT_EQ(abertos[2].host(), QStringLiteral("www.sintegra.gov.br"));
}

} // namespace
