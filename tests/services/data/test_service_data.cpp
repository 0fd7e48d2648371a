// The service data module on a database with two companies: one load of an
// order leaves its names, the amount due and the line totals, and the shared
// customer, plan and species rows on the order; a company reads only its
// own order and lines of a number.
#include "tests/services/data/service_fixture.h"

#include "core/kernel/calc_fields.h"
#include "core/kernel/main_data_module.h"

namespace {

class ServiceData : public ServiceDbTest
{
};

TEST_F(ServiceData, LoadingAnOrderFillsItsNamesTotalsAndLeavesTheSharedRowsOnIt)
{
    ordem(1, 7, "N", 10, "500.00", "100.00", "50.00");
    linha("OS_SERVICO", 1, 7, 1, 1, "2.5", "10.00", "1.00");
    linha("OS_SERVICO", 1, 7, 2, 2, "3.5", "10.00", "1.00");
    linha("OS_PRODUTO", 1, 7, 1, 1, "2.5", "10.00", "1.00");
    linha("OS_PRODUTO", 1, 7, 2, 2, "1", "3.00"); // an inactive product has no names
    TDMServico &m = *DMServico;
    ASSERT_TRUE(m.AbrirOrdem(1, 7));
    ClientDataSet &o = m.ORDEM;
    EXPECT_EQ(valor(o, "TOTAL_CALCULADO"), D("350.00"));
    EXPECT_EQ(texto(o, "NOME_SITUACAO"), QStringLiteral("PENDENTE    "));
    EXPECT_EQ(texto(o, "NOME_CLIENTE"), QStringLiteral("Mercado Bom"));
    EXPECT_EQ(texto(o, "NOME_TECNICO"), QStringLiteral("Pedro Alves"));
    EXPECT_EQ(texto(o, "NOME_ATENDIMENTO"), QStringLiteral("Balcao"));
    EXPECT_EQ(texto(o, "NOME_OBJETO"), QStringLiteral("Caminhao"));
    EXPECT_EQ(texto(o, "IDENTIFICACAO"), QStringLiteral("ABC1234"));
    EXPECT_EQ(texto(o, "NOME_TRANSACAO"), QStringLiteral("Prestacao Servico"));
    EXPECT_EQ(texto(o, "NOME_FORMAPGTO"), QStringLiteral("A Vista"));
    EXPECT_EQ(texto(o, "NOME_ESPECIE"), QStringLiteral("Dinheiro"));
    // the shared datasets stay on the order's rows for the next reader
    EXPECT_EQ(VIVudorov->CLIENTE.FieldByName(QStringLiteral("CLIENTE")).AsInteger(), 10);
    EXPECT_EQ(VIVudorov->FORMAPGTO.FieldByName(QStringLiteral("FORMAPGTO")).AsInteger(), 1);
    EXPECT_EQ(m.TECNICO.FieldByName(QStringLiteral("TECNICO")).AsInteger(), 1);

    ClientDataSet &s = m.OSSERVICO;
    ASSERT_EQ(s.RecordCount(), 2);
    s.First();
    EXPECT_EQ(texto(s, "DESCRICAO"), QStringLiteral("Troca De Oleo"));
    EXPECT_EQ(texto(s, "NOME_TECNICO"), QStringLiteral("PEDRO ALVES"));
    EXPECT_EQ(valor(s, "VALOR_COM_DESCONTO"), D("9.00"));
    EXPECT_EQ(valor(s, "TOTAL"), D("18.00"));
    s.Next();
    EXPECT_EQ(valor(s, "TOTAL"), D("36.00"));
    ClientDataSet &p = m.OSPRODUTO;
    ASSERT_EQ(p.RecordCount(), 2);
    p.First();
    EXPECT_EQ(valor(p, "TOTAL"), D("22.50"));
    EXPECT_EQ(texto(p, "DESCRICAO"), QStringLiteral("Filtro De Oleo"));
    EXPECT_EQ(texto(p, "MARCA"), QStringLiteral("Acme"));
    EXPECT_EQ(texto(p, "MEDIDA"), QStringLiteral("Un"));
    p.Next();
    EXPECT_TRUE(texto(p, "DESCRICAO").isEmpty());
    EXPECT_TRUE(texto(p, "MARCA").isEmpty());
    EXPECT_EQ(valor(p, "TOTAL"), D("3.00"));
}

TEST_F(ServiceData, NamesFollowTheCodesAndOddValuesShowNothing)
{
    ordem(1, 8, "Q", 10, "0", "0", "0", 0); // a letter outside the table, no technician
    TDMServico &m = *DMServico;
    ASSERT_TRUE(m.AbrirOrdem(1, 8));
    EXPECT_TRUE(texto(m.ORDEM, "NOME_SITUACAO").isEmpty());
    EXPECT_TRUE(texto(m.ORDEM, "NOME_TECNICO").isEmpty());
    // a service code typed into a line shows its name at once
    m.OSSERVICO.Append();
    m.OSSERVICO.FieldByName(QStringLiteral("SERVICO")).setValue(2);
    EXPECT_EQ(texto(m.OSSERVICO, "DESCRICAO"), QStringLiteral("Alinhamento"));
    m.OSSERVICO.Cancel();
    // the module's look-ups close no cycle
    EXPECT_FALSE(CicloDeclarado(DeclaracoesCalculo()).has_value());
}

TEST_F(ServiceData, ACompanyReadsOnlyItsOwnOrderAndLinesOfANumber)
{
    ordem(2, 9, "N", 11, "70.00");
    linha("OS_PRODUTO", 2, 9, 1, 1, "1", "70.00");
    TDMServico &m = *DMServico;
    EXPECT_FALSE(m.AbrirOrdem(1, 9));
    EXPECT_TRUE(m.ORDEM.IsEmpty());
    EXPECT_TRUE(m.OSPRODUTO.IsEmpty());
    ordem(1, 9, "N", 10, "5.00");
    ASSERT_TRUE(m.AbrirOrdem(1, 9));
    EXPECT_EQ(valor(m.ORDEM, "TOTAL"), D("5.00"));
    EXPECT_TRUE(m.OSPRODUTO.IsEmpty());
}

} // namespace
