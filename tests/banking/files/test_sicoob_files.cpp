// The SICOOB files on a database: a remittance of the seed's setup written
// and read back through the same tables (the settled instalment absent,
// sequences and trailers), the return file with a payment, an entry
// confirmation, a rejection, another company's title and a settled one
// settling once, and a file of another agreement refused whole.
#include "banking/files/cnab240_records.h"
#include "banking/files/sicoob_cnab400.h"
#include "banking/files/sicoob_files.h"

#include "bank_file_db.h"
#include "sicoob_return_file.h"

#include "core/encoding/win1252.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// the CNAB 240 records at the positions the FEBRABAN layout publishes
const cnab240::Leiaute240 &Comum240() { return cnab240::Remessa(cnab240::leiaute::kComumRemessa); }

} // namespace

// Takes the SICOOB routines through real files in a temporary folder, in both directions. The
// remittance tests select the open instalments, have the file written, then read its lines back
// through the layout tables and check numbering and totals. The return tests write a file, often
// altering a line first, pass it to ProcessarRetornoSicoob and compare the result with the
// database. The fixture's helpers supply the setup, the December 2026 selection and the return
// file, so a test states just what differs.
class SicoobFiles : public BankFileDb
{
protected:
    // Each test gets a fixture of its own, and the folder is removed with it, so no file passes
    // from one test to the next.
    QTemporaryDir pasta;
    BoletoArquivo boleto() { return LerBoletoArquivo(dm.CONEXAO, 1, semente_arquivos::kCobranca); }
    std::vector<ParcelaRemessa> selecao()
    {
        // The last day is part of the range: the CNAB 240 test finds interest starting on 1
        // January 2027, the day after a title due on 31 December.
        return SelecionarParcelasRemessa(dm.CONEXAO, 1, semente_arquivos::kCobranca, QDate(2026, 12, 1),
                                         QDate(2026, 12, 31));
    }
    QString retorno(const QStringList &linhas)
    {
        // The name is fixed, so a second call in the same test returns the same path. A test that
        // wants to read a file twice must do so before calling this again.
        const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("retorno.ret"));
        retorno_teste::gravar(caminho, linhas);
        return caminho;
    }
};

TEST_F(SicoobFiles, Cnab400RemittanceOfTheOpenInstalmentsReadsBack)
{
    const RemessaGravada r = GerarRemessaSicoob(dm.CONEXAO, 1, boleto(), selecao(), LeiauteRemessa::Cnab400,
                                                pasta.path(), QDate(2026, 12, 16), QTime(10, 0));
    EXPECT_EQ(QFileInfo(r.caminho).fileName(), QStringLiteral("remessa7.txt"));
    // The file took number 7, in its name and its header, and the stored counter has moved on to 8
    // for the next remittance.
    EXPECT_EQ(remessa(), 8);
    const QStringList l = RegistroFixo::LerLinhasArquivo(r.caminho);
    // One header, three details and one trailer.
    ASSERT_EQ(l.size(), 5);
    for (const QString &linha : l)
        EXPECT_EQ(linha.size(), 400);
    const RegistroFixo::Linha h = sicoob400::Header().ler(l[0]);
    EXPECT_EQ(h.numero("sequencia_remessa"), 7);
    EXPECT_EQ(h.numero("cedente"), 123);
    std::vector<long long> faturas;
    for (int i = 1; i <= 3; ++i) {
        const RegistroFixo::Linha d = sicoob400::Detalhe().ler(l[i]);
        faturas.push_back(d.numero("numero_documento"));
        // The header is record 1, so the detail at index 1 carries 2 and the trailer at index 4
        // carries 5.
        EXPECT_EQ(d.numero("sequencial"), i + 1);
        EXPECT_EQ(d.texto("nome_pagador"), QStringLiteral("MERCADO BOM LTDA"));
    }
    EXPECT_EQ(faturas, (std::vector<long long>{21, 22, 23})); // 24 is settled, 25 another company's
    EXPECT_EQ(sicoob400::Detalhe().ler(l[2]).valor("valor"), dec("1234.50"));
    EXPECT_EQ(sicoob400::Trailer().ler(l[4]).numero("sequencial"), 5);
}

TEST_F(SicoobFiles, Cnab240RemittanceOfTheFormCountsItsRecords)
{
    const RemessaGravada r = GerarRemessaSicoob(dm.CONEXAO, 1, boleto(), selecao(), LeiauteRemessa::Cnab240,
                                                pasta.path(), QDate(2026, 12, 16), QTime(10, 30, 5));
    const QStringList l = RegistroFixo::LerLinhasArquivo(r.caminho);
    // Two headers, three records for each of the three titles and two trailers: 2 + 9 + 2 = 13.
    ASSERT_EQ(l.size(), 13);
    for (const QString &linha : l)
        EXPECT_EQ(linha.size(), 240);
    const RegistroFixo::Linha h = Comum240().header.ler(l[0]);
    EXPECT_EQ(h.texto("convenio"), QString());
    EXPECT_EQ(h.numero("conta"), 123); // the beneficiary code
    // bruto gives the field's characters as they stand in the line, so leading zeros count in the
    // comparison.
    EXPECT_EQ(h.bruto("hora_geracao"), QStringLiteral("103005"));
    EXPECT_EQ(h.bruto("versao_layout"), QStringLiteral("081"));
    // The numbering runs on across the titles, from 1 at index 2 to 9 at index 10. Segment P's
    // table reads all nine, as the sequence sits at the same place in the other segments.
    for (int i = 2; i <= 10; ++i)
        EXPECT_EQ(Comum240().segmentoP->ler(l[i]).numero("sequencia"), i - 1);
    const RegistroFixo::Linha p = Comum240().segmentoP->ler(l[2]);
    EXPECT_EQ(p.data("data_juros"), QDate(2027, 1, 1)); // from the day after the due date
    EXPECT_EQ(p.bruto("dias_protesto"), QStringLiteral("05"));
    EXPECT_EQ(Comum240().segmentoQ->ler(l[3]).texto("segmento"), QStringLiteral("Q"));
    const RegistroFixo::Linha tl = Comum240().trailerLote.ler(l[11]);
    // The batch counts its own header and trailer with the nine segments, which makes 11. The file
    // trailer adds the two file records and gets 13.
    EXPECT_EQ(tl.numero("quantidade_registros"), 11);
    // The three open instalments: 100 + 1234.50 + 200.
    EXPECT_EQ(tl.valor("valor_total"), dec("1534.50"));
    EXPECT_EQ(Comum240().trailer.ler(l[12]).numero("quantidade_registros"), 13);
}

TEST_F(SicoobFiles, TheReturnSettlesItsPaymentOnceAndAnotherAgreementIsRefusedWhole)
{
    // The amount paid in the file includes the interest: 102.50 - 2.50 leaves the 100 of principal
    // expected below.
    const QString caminho = retorno(retorno_teste::linhas({{"21", "06", "102.50", "2.50"},
                                                          {"22", "02"},
                                                          {"23", "03"},
                                                          {"25", "06", "300.00"},
                                                          {"24", "06", "50.00"}}));
    const ResultadoRetorno r = ProcessarRetornoSicoob(dm.CONEXAO, boleto(), caminho, {semente_baixa::kConta, 1});
    EXPECT_EQ(r.quantos(SituacaoRetorno::Baixado), 1);
    EXPECT_EQ(r.quantos(SituacaoRetorno::Ignorado), 4);
    EXPECT_EQ(r.titulos[0].titulo.linha, 2);
    EXPECT_EQ(recebido(21), dec("100"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA WHERE FATURA = 21 AND JUROS = 2.5 AND "
                                    "DATA_RECEBIMENTO = '2026-12-15'")),
              1);
    // read again, the file is refused whole
    EXPECT_THROW(ProcessarRetornoSicoob(dm.CONEXAO, boleto(), caminho, {semente_baixa::kConta, 1}), ArquivoBancoRecusado);
    // Reading the file again throws, where BaixarRetorno with a repeated list would only report
    // the titles as ignored. The row of the first reading must remain the only one.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 1);

    // The first header names another agency; the second keeps 3001 and changes the code after it.
    // The detail is a payment that bill 22 could take, so the header alone has to stop it.
    for (const QString &outro : {retorno_teste::cabecalho("3002"), retorno_teste::cabecalho("3001", "00000999")}) {
        const QString arquivo = retorno(retorno_teste::linhas({{"22", "06", "1234.50"}}, outro));
        EXPECT_THROW(ProcessarRetornoSicoob(dm.CONEXAO, boleto(), arquivo, {semente_baixa::kConta, 1}),
                     ArquivoBancoRecusado);
    }
    // the header's agreement over details of another account, or of another cooperative
    const struct {
        // Position in the line counted from 1, as the layouts do; the replace below subtracts 1
        // for QString.
        int posicao;
        const char *texto, *mensagem;
    } detalhes[] = {
        {23, "00054321", "conta 00054321 no arquivo, 12345 no cadastro"},
        {18, "9999", "Linha 2 do arquivo de retorno, campo agência: título da agência 9999, o arquivo é da agência 3001"},
    };
    // The header is left as it should be here, so these files pass its check and must be stopped
    // by their details.
    for (const auto &d : detalhes) {
        QStringList l = retorno_teste::linhas({{"22", "06", "1234.50"}, {"23", "06", "200.00"}});
        // Index 0 is the header, so both details are altered. The new text covers as many
        // characters as it replaces; another length would shift the fields after it.
        for (int i : {1, 2})
            l[i].replace(d.posicao - 1, int(strlen(d.texto)), QString::fromLatin1(d.texto));
        try {
            ProcessarRetornoSicoob(dm.CONEXAO, boleto(), retorno(l), {semente_baixa::kConta, 1});
            ADD_FAILURE() << d.mensagem;
        } catch (const ArquivoBancoRecusado &e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(d.mensagem))) << e.mensagem().toStdString();
        }
    }
    // Covers the refused files above together: bills 22 and 23 were payable in them, and neither
    // received anything.
    EXPECT_EQ(recebido(22), Decimal());
    EXPECT_EQ(recebido(23), Decimal());
    // Nothing was written under this name, so a file that cannot be opened must end in the same
    // exception as a refused one.
    EXPECT_THROW(ProcessarRetornoSicoob(dm.CONEXAO, boleto(), QDir(pasta.path()).filePath(QStringLiteral("x.ret")),
                                        {semente_baixa::kConta, 1}),
                 ArquivoBancoRecusado);
}

// The amounts of each record settle as the bank gives them: the amount paid
// with its interest, the discount granted at 241-253, a part paid as a
// part; a cut line refuses the whole file.
TEST_F(SicoobFiles, TheReturnSettlesWhatTheBankSaysWasPaid)
{
    // The discount works the other way from the interest: bill 22 was paid 1220.00 with 14.50
    // granted, which settles 1234.50. Bill 23 pays 80 of its 200. The two records of bill 24 are
    // not payments and settle nothing.
    const QStringList linhas = retorno_teste::linhas({{"21", "06", "103.42", "3.42"},
                                                      {"22", "06", "1220.00", "0", "14.50"},
                                                      {"23", "06", "80.00"},
                                                      {"24", "02"},
                                                      {"24", "03"}});
    QStringList cortado = linhas;
    cortado[2] = cortado[2].left(200);
    try {
        ProcessarRetornoSicoob(dm.CONEXAO, boleto(), retorno(cortado), {semente_baixa::kConta, 1});
        ADD_FAILURE() << "a cut line was read";
    } catch (const ArquivoBancoRecusado &e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Linha 3 do retorno"))) << e.mensagem().toStdString();
    }
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 0);

    // The refused attempt must not count as a reading of this file, or the corrected one could not
    // be settled now.
    const ResultadoRetorno r = ProcessarRetornoSicoob(dm.CONEXAO, boleto(), retorno(linhas), {semente_baixa::kConta, 1});
    EXPECT_EQ(r.quantos(SituacaoRetorno::Baixado), 3) << r.resumo().toStdString();
    const struct {
        int fatura;
        const char *principal, *juros, *desconto;
    } esperado[] = {{21, "100", "3.42", "0"}, {22, "1234.50", "0", "14.50"}, {23, "80", "0", "0"}};
    for (const auto &e : esperado) {
        SCOPED_TRACE(e.fatura);
        // baixa() gives principal, interest and discount in that order, the order of the table
        // above.
        EXPECT_EQ(baixa(e.fatura), (std::vector<Decimal>{dec(e.principal), dec(e.juros), dec(e.desconto)}));
        EXPECT_EQ(recebido(e.fatura), dec(e.principal));
    }
    EXPECT_EQ(r.titulos[0].titulo.tarifa, dec("1.85"));
    // the cash book takes what the bank credited: the amount paid less its fee
    EXPECT_EQ(entradaNoCaixa(21), dec("101.57"));
    // For bill 21 the sum is 103.42 - 1.85 = 101.57; here it is 80 - 1.85 = 78.15. The fee lowers
    // the cash received, not the principal settled.
    EXPECT_EQ(entradaNoCaixa(23), dec("78.15"));
}
