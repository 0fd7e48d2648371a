/*
 * Writes and reads the files of Caixa in both layouts, CNAB 240 and CNAB 400. Each writer fills a
 * description of the bank with values and functions and leaves the walk over the titles to a
 * shared routine. Each reader checks the file, then builds titles into cobranca.Titulos, copying
 * the beneficiary's data from the file header as far as the detail does not carry it. Occurrence
 * numbers and rejection tables differ between the two layouts, so each reader has its own. The
 * entry points at the end choose by the layout asked for or by the size of the lines.
 */
#include "banking/slipkit/bankfiles/caixa_kit.h"

#include "banking/layouts/bank_layouts.h"

#include "banking/slipkit/bankfiles/cnab240_kit.h"
#include "banking/slipkit/bankfiles/kit_files.h"
#include "banking/slipkit/bankfiles/kit_records.h"
#include "banking/slipkit/bankfiles/return_texts.h"
#include "banking/slipkit/banks/nosso_numero_104.h"

using namespace arquivos_kit;
using namespace registros_kit;
using namespace cnab240_kit;

namespace arquivos_caixa {
namespace {

// Compared with the bank field of the 240 header and set as the bank of each title read, always as
// text.
const QString kCodigo = QStringLiteral("104");
const QString kNome = QStringLiteral("Caixa Econ. Federal");

// SIGCB keeps the account out of the files: where the layout has the
// account Caixa takes the beneficiary's code (caixa_remessa.json)
void beneficiario240(Linha &l, const TgbTitulo &t)
{
    const TgbContaBancaria &c = t.Cedente.ContaBancaria;
    numero(l, "agencia", c.CodigoAgencia);
    numero(l, "digito_agencia", c.DigitoAgencia);
    // The code takes the same form here, in both 240 headers and in the 400 records, because all
    // of them go through CodigoBeneficiarioCaixa.
    l.set("codigo_beneficiario", sigcb::CodigoBeneficiarioCaixa(t.Cedente.CodigoCedente));
}

bool GerarRemessaCNAB240(TgbCobranca &cobranca, QStringList &linhas)
{
    // Holds what sets Caixa apart in the 240 layout: fixed codes, switches and three functions.
    // EscreverRemessa240 does the rest.
    Banco240 b;
    b.codigo = "104";
    b.nome = kNome;
    b.leiaute = cnab240::leiaute::kCaixaRemessa;
    b.digitoCobradora = "0";
    b.semJuros = "4";
    b.descontoNoVencimento = true;
    b.segmentoR = true;
    // Answers the first two lines of the file, built from the first title, whose beneficiary
    // stands for the whole file.
    b.cabecalhos = [](const cnab240::Leiaute240 &leiaute, const TgbTitulo &t0, const TgbCobranca &cob) {
        QStringList l;
        const TgbCedente &c = t0.Cedente;
        const QString codigo = sigcb::CodigoBeneficiarioCaixa(c.CodigoCedente);
        // The order of this list is the order of the lines: file header, then batch header. The
        // two share most field names, so one loop fills both, and arquivo picks out what differs.
        for (const Registro *r : {&leiaute.header, &leiaute.headerLote}) {
            const bool arquivo = r == &leiaute.header;
            Linha h = r->nova();
            h.set("tipo_inscricao", Inscricao240(c.TipoInscricao, "3"));
            numero(h, "inscricao_empresa", c.NumeroCPFCGC);
            numero(h, "agencia", c.ContaBancaria.CodigoAgencia);
            numero(h, "digito_agencia", c.ContaBancaria.DigitoAgencia);
            texto(h, "nome_empresa", c.Nome);
            // Both headers carry the same file number under different names. The return reader
            // takes it back from the batch header.
            numero(h, arquivo ? "sequencia_arquivo" : "numero_remessa", cob.NumeroArquivo);
            cnab240::CabecalhoSIGCB(h, arquivo, codigo, cob.DataArquivo.date(), cob.DataArquivo.time());
            // This field is set in the file header only. A test remittance is marked in it by
            // name, and another kind of movement leaves it empty.
            if (arquivo)
                texto(h, "reservado_empresa",
                      cob.TipoMovimento == tmRemessaTeste ? QStringLiteral("REMESSA-TESTE") : QString());
            l << r->escrever(h);
        }
        return l;
    };
    // Fills the part of segment P that is special to Caixa. The fields common to the banks are not
    // set here.
    b.inicioP = [](Linha &l, const TgbTitulo &t) {
        beneficiario240(l, t);
        // the modality and the 15-digit sequence
        l.set("nosso_numero", sigcb::NossoNumeroCaixa(t.Carteira, t.NossoNumero));
        l.set("tipo_documento", QStringLiteral("2"));
        Emissao240(l, t);
        // The firm's number travels in this field, and the 240 return reads it back from the field
        // of the same name into SeuNumero.
        numero(l, "numero_documento", t.SeuNumero);
    };
    b.especie = [](TEspecieDocumento e) { return Especie240(e, "20"); };
    EscreverRemessa240(b, cobranca, linhas);
    return true;
}

bool GerarRemessaCNAB400(TgbCobranca &cobranca, QStringList &linhas)
{
    // The two records are looked up at the first call and kept. Being static, detalhe can be used
    // in the detail function below without being captured.
    static const Registro &cabecalho =
        LeiauteBancario::Registro(QStringLiteral("caixa/cnab400_remessa.json"), QStringLiteral("header_arquivo"));
    static const Registro &detalhe =
        LeiauteBancario::Registro(QStringLiteral("caixa/cnab400_remessa.json"), QStringLiteral("detalhe"));
    Remessa400 r;
    r.codigo = kCodigo;
    r.nome = kNome;
    // Captures by reference for the sake of cobranca, which supplies the date and the number of
    // the file. EscreverRemessa400 uses the function before this call ends, so the reference
    // holds.
    r.cabecalho = [&](const TgbTitulo &t0) {
        Linha l = cabecalho.nova();
        const TgbContaBancaria &c = t0.Cedente.ContaBancaria;
        numero(l, "agencia", c.CodigoAgencia);
        l.set("beneficiario", sigcb::CodigoBeneficiarioCaixa(t0.Cedente.CodigoCedente));
        texto(l, "nome_empresa", t0.Cedente.Nome);
        numero(l, "banco", c.Banco.Codigo());
        l.set("data_gravacao", cobranca.DataArquivo.date());
        numero(l, "sequencia_remessa", cobranca.NumeroArquivo);
        return cabecalho.escrever(l);
    };
    r.detalhe = [](const TgbTitulo &t, int sequencia) {
        Linha l = detalhe.nova();
        const TgbContaBancaria &c = t.Cedente.ContaBancaria;
        l.set("tipo_inscricao_empresa", CodigoInscricao400(t.Cedente.TipoInscricao));
        numero(l, "inscricao_empresa", t.Cedente.NumeroCPFCGC);
        numero(l, "agencia", c.CodigoAgencia);
        l.set("beneficiario", sigcb::CodigoBeneficiarioCaixa(t.Cedente.CodigoCedente));
        // The firm's number is written here and in numero_documento. The 400 return gives this one
        // back as SeuNumero and the other as NumeroDocumento.
        texto(l, "controle_participante", t.SeuNumero);
        // the 17 digits: the modality and the sequence
        const QString nosso = sigcb::NossoNumeroCaixa(t.Carteira, t.NossoNumero);
        // The number is kept in a variable because the wallet below is read off its first digit:
        // one that begins with 24 gives "02", one that begins with 14 gives "01". Number and
        // wallet therefore cannot disagree.
        l.set("nosso_numero", nosso);
        texto(l, "instrucoes", instrucoes(t));
        // "01" registered, "02" unregistered
        l.set("carteira", nosso.startsWith(QLatin1Char('2')) ? QStringLiteral("02") : QStringLiteral("01"));
        texto(l, "numero_documento", t.SeuNumero);
        l.set("vencimento", t.DataVencimento);
        l.set("valor", t.ValorDocumento);
        numero(l, "banco_cobranca", c.Banco.Codigo());
        l.set("emissao", t.DataDocumento);
        l.set("juros_mora", t.ValorMoraJuros);
        l.set("data_desconto", t.DataDesconto);
        // The payer's fields are filled by the shared routine. Only the line number remains, and
        // it comes from the caller.
        EscreverSacado(l, t);
        numero(l, "sequencial", sequencia);
        return detalhe.escrever(l);
    };
    // The trailer is built from the count of titles alone, and the total amount is not used.
    r.trailer = [](int titulos, const Decimal &) { return TrailerSimples400(titulos); };
    EscreverRemessa400(r, cobranca, linhas);
    return true;
}

// ---------------------------------------------------------------- reading

TTipoInscricao inscricao(const QString &c, const char *fisica, const char *juridica)
{
    // The two codes are parameters because the layouts write them differently: "1" and "2" in the
    // 240 files, "01" and "02" in the 400 ones. Anything else, blanks included, becomes tiOutro.
    return c == QLatin1String(fisica) ? tiPessoaFisica : c == QLatin1String(juridica) ? tiPessoaJuridica : tiOutro;
}

// zeros or blanks: no date
QDate data8(const QString &t)
{
    if (t.trimmed().isEmpty() || t == QLatin1String("00000000"))
        return QDate();
    // Every character is checked first, because toInt alone would accept a sign or a blank and
    // turn other text into 0.
    for (QChar c : t)
        if (!c.isDigit())
            FalhaNaoInteiro(t);
    // The text runs day, month, year: positions 1 to 2, 3 to 4 and 5 to 8. Day 31 of month 02
    // passes the digit check above and is refused by isValid below.
    const QDate d(t.mid(4, 4).toInt(), t.mid(2, 2).toInt(), t.left(2).toInt());
    if (!d.isValid())
        throw ErroConversao(QStringLiteral("'%1' não é uma data válida").arg(t));
    return d;
}
// Only blanks are settled here, as no date. Any other text goes to DataDoCampo6.
QDate data6(const QString &t) { return t.trimmed().isEmpty() ? QDate() : DataDoCampo6(t); }
// zeros or blanks: 0
Decimal valor(const QString &t) { return t.trimmed().isEmpty() ? Decimal() : ValorDoCampo(t); }

// The table is a parameter because the 240 and 400 layouts have separate lists of reasons. A code
// missing from the list stays readable: 77 would give "77 - Outros motivos".
QString rejeicao(std::span<const TextoCodigo> tabela, const QString &codigo)
{
    const QString texto = TextoDoCodigo(tabela, codigo);
    return texto.isEmpty() ? codigo + QStringLiteral(" - Outros motivos") : texto;
}

// These numbers hold for the 240 layout only. The same number can mean something else in
// ocorrencia400: 2 confirms a registration here and is a write-off there, 3 is a refusal here and
// a granted rebate there. Numbers not listed become toRetornoOutrasOcorrencias and the title is
// still read.
TTipoOcorrencia ocorrencia240(int c)
{
    switch (c) {
    case 2: return toRetornoRegistroConfirmado;
    case 3:
    case 30: return toRetornoRegistroRecusado;
    case 6:
    case 17: return toRetornoLiquidado;
    case 9: return toRetornoBaixado;
    case 12: return toRetornoRecebimentoInstrucaoConcederAbatimento;
    case 13: return toRetornoRecebimentoInstrucaoCancelarAbatimento;
    case 14: return toRetornoRecebimentoInstrucaoAlterarVencimento;
    case 19: return toRetornoRecebimentoInstrucaoProtestar;
    case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return toRetornoEncaminhadoACartorio;
    case 24: return toRetornoRetiradoDeCartorio;
    case 25: return toRetornoProtestado;
    case 26: return toRetornoComandoRecusado;
    case 27: return toRetornoRecebimentoInstrucaoAlterarDados;
    case 28: return toRetornoDebitoTarifas;
    case 36: return toRetornoRecebimentoInstrucaoConcederDesconto;
    case 37: return toRetornoRecebimentoInstrucaoCancelarDesconto;
    case 43: return toRetornoProtestoOuSustacaoEstornado;
    case 44: return toRetornoBaixaOuLiquidacaoEstornada;
    case 45: return toRetornoDadosAlterados;
    default: return toRetornoOutrasOcorrencias;
    }
}

// The numbers of the 400 layout. Here 99 is the only one that leads to a refusal, and no number
// leads to toRetornoComandoRecusado, which is why the 400 reader tests for one type where the 240
// reader tests for two.
TTipoOcorrencia ocorrencia400(int c)
{
    switch (c) {
    case 1: return toRetornoRegistroConfirmado;
    case 2: return toRetornoBaixado;
    case 3: return toRetornoAbatimentoConcedido;
    case 4: return toRetornoAbatimentoCancelado;
    case 5: return toRetornoVencimentoAlterado;
    case 6:
        // "06" is the settlement of the title
        return toRetornoLiquidado;
    // Seven different changes to a title are reported as one type. The number itself stays
    // available in OcorrenciaOriginal.
    case 7: case 8: case 9: case 10: case 11: case 12: case 30:
        return toRetornoDadosAlterados;
    case 20: return toRetornoTituloEmSer;
    case 21: return toRetornoLiquidado;
    case 22: return toRetornoLiquidadoEmCartorio;
    case 23: return toRetornoBaixadoPorDevolucao;
    case 24: return toRetornoBaixadoFrancoPagamento;
    case 25: return toRetornoBaixaPorProtesto;
    case 26: return toRetornoEncaminhadoACartorio;
    case 27: return toRetornoProtestoSustado;
    case 28:
    case 29: return toRetornoProtestoOuSustacaoEstornado;
    case 31: return toRetornoManutencaoTituloVencido;
    case 32: return toRetornoDebitoTarifas;
    case 33: return toRetornoBaixaOuLiquidacaoEstornada;
    case 99: return toRetornoRegistroRecusado;
    default: return toRetornoOutrasOcorrencias;
    }
}

bool LerRetornoCNAB240(TgbCobranca &cobranca, const QStringList &linhas)
{
    cobranca.Titulos.Clear();
    // Four lines are the least a file can have: the file header, the batch header and the two
    // trailers. With exactly four the loop below does not run, and the result is true with no
    // titles.
    if (linhas.size() < 4)
        FalhaRetornoVazio();
    const cnab240::Leiaute240 &leiaute = cnab240::Retorno(cnab240::leiaute::kCaixaRetorno);
    const int comprimento = leiaute.header.comprimento();
    const QString &cab = linhas.at(0);
    // The file header must have the exact length, unlike the later lines, which are padded. Its
    // layout is marked as laOutro before the throw, so the caller can see that the file was not
    // recognised.
    if (cab.size() != comprimento) {
        cobranca.LayoutArquivo = laOutro;
        throw ErroBoleto(QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = %1 bytes").arg(cab.size()));
    }
    // The layout found in the file replaces the one cobranca held before.
    cobranca.LayoutArquivo = laCNAB240;
    const Linha h = leiaute.header.ler(cab);
    // The header is questioned in three steps, each with its own message: is it a return, is it
    // from this bank, is it a file header at all.
    if (h.bruto("codigo_remessa") != QLatin1String("2"))
        throw ErroBoleto(cobranca.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    if (h.bruto("banco") != kCodigo)
        FalhaRetornoDeOutroBanco(kCodigo, kNome);
    if (h.bruto("tipo_registro") != QLatin1String("0"))
        throw ErroBoleto(QStringLiteral("Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"));
    // Brings the line to the exact record length, whichever way it is off: 200 characters are
    // filled up with blanks to 240, and more than 240 are cut.
    const Linha lote = leiaute.headerLote.ler(linhas.at(1).leftJustified(comprimento, QLatin1Char(' '), true));
    // Operation and service are compared as one text: "T" followed by "01" gives "T01".
    if (lote.bruto("operacao") + lote.bruto("servico") != QLatin1String("T01"))
        throw ErroBoleto(QStringLiteral("Este não é um lote de retorno de cobrança"));
    // The batch header supplies a date without a time, so midnight is used. With a date of zeros
    // or blanks, DataArquivo becomes invalid.
    cobranca.DataArquivo = QDateTime(data8(lote.bruto("data_gravacao")), QTime(0, 0));
    NaLinhaDoRetorno(1, [&] { cobranca.NumeroArquivo = InteiroOuZeroDoCampo(lote.bruto("numero_remessa")); });

    // Each title owns its beneficiary, so the data of the file header is copied into each of them.
    // It must run on a fresh title, before the fields of the segments are set.
    auto cedente = [&](TgbTitulo &t) {
        TgbContaBancaria &c = t.Cedente.ContaBancaria;
        c.Banco.setCodigo(kCodigo);
        t.Cedente.TipoInscricao = inscricao(h.bruto("tipo_inscricao"), "1", "2");
        t.Cedente.NumeroCPFCGC = h.bruto("inscricao_empresa");
        t.Cedente.CodigoCedente = h.bruto("codigo_cedente");
        t.Cedente.DigitoCodigoCedente = h.bruto("digito_cedente");
        c.CodigoAgencia = h.bruto("agencia");
        c.DigitoAgencia = h.bruto("digito_agencia");
        c.NumeroConta = h.bruto("conta");
        c.DigitoConta = h.bruto("digito_conta");
        t.Cedente.Nome = h.texto("nome_empresa");
    };
    // In a file of eight lines fim is 6, so the loop covers indexes 2 to 5, room for two pairs of
    // segments T and U.
    const qsizetype fim = linhas.size() - 2; // the two trailers
    // The loop header does not move i. Each path through the body has to advance it, or the
    // reading would never end.
    for (qsizetype i = 2; i < fim;) {
        const QString &tl = linhas.at(i);
        if (LeiauteBancario::Trecho(*leiaute.segmentoT, "segmento", tl) != QLatin1String("T")) {
            ++i; // a record of no title (another batch's header, an optional segment)
            continue;
        }
        // A title starts at its segment T. The function works on i itself and moves it on by one
        // for T, and by one more when a segment U follows.
        NaLinhaDoRetorno(i, [&] {
            TgbTitulo t;
            cedente(t);
            // a line cut short reads as blanks here and is refused whole
            // once read (ConferirRegistrosRetorno)
            const Linha lt = leiaute.segmentoT->ler(tl.leftJustified(comprimento, QLatin1Char(' '), true));
            t.OcorrenciaOriginal = lt.bruto("movimento");
            t.TipoOcorrencia = ocorrencia240(InteiroDoCampo(t.OcorrenciaOriginal));
            // The reason is looked up for refusals only. For other occurrences
            // MotivoRejeicaoComando keeps the value of a new title.
            if (t.TipoOcorrencia == toRetornoRegistroRecusado || t.TipoOcorrencia == toRetornoComandoRecusado)
                t.MotivoRejeicaoComando = rejeicao(TabelaRejeicoes240(104), lt.bruto("motivo_rejeicao"));
            // SIGCB: the modality and the 15-digit sequence, the firm's
            // number in 11 digits, the payer's registration in 14
            t.NossoNumero = lt.bruto("nosso_numero");
            t.SeuNumero = lt.bruto("numero_documento");
            t.DataVencimento = data8(lt.bruto("vencimento"));
            t.ValorDocumento = lt.valor("valor_titulo");
            t.Sacado.TipoInscricao = inscricao(lt.bruto("tipo_inscricao_pagador"), "1", "2");
            t.Sacado.NumeroCPFCGC = lt.bruto("inscricao_pagador");
            t.Sacado.Nome = lt.texto("nome_pagador");
            t.ValorDespesaCobranca = lt.valor("tarifa");
            // Moves past segment T before looking for its U, so the next round does not read the
            // same title again.
            ++i;
            // The limit is tested before the line is touched, so a T in the last place is not
            // paired with a trailer. A title without a U is still added, with its paid amount and
            // its credit date left as a new title has them.
            if (i < fim && LeiauteBancario::Trecho(*leiaute.segmentoU, "segmento", linhas.at(i)) == QLatin1String("U")) {
                // A call of its own for segment U, so that this line's index is passed on and not
                // that of the T before it.
                NaLinhaDoRetorno(i, [&] {
                    const Linha u = leiaute.segmentoU->ler(linhas.at(i).leftJustified(comprimento, QLatin1Char(' '), true));
                    t.ValorMoraJuros = u.valor("juros");
                    t.ValorDesconto = u.valor("desconto");
                    t.ValorAbatimento = u.valor("abatimento");
                    t.ValorIOF = u.valor("iof");
                    t.ValorPago = u.valor("valor_pago");
                    t.ValorOutrasDespesas = u.valor("outras_despesas");
                    t.ValorOutrosCreditos = u.valor("outros_creditos");
                    t.DataOcorrencia = u.data("data_ocorrencia");
                    t.DataCredito = u.data("data_credito");
                });
                ++i;
            }
            // Added once both segments are in, so a title whose U fails does not reach the list.
            cobranca.Titulos.Add(t);
        });
    }
    return true;
}

bool LerRetornoCNAB400(TgbCobranca &cobranca, const QStringList &linhas)
{
    // At least a header, one detail and a trailer are expected. The titles are cleared before the
    // failure, so a file that is too short does not leave earlier titles looking like its own.
    if (linhas.size() < 3) {
        cobranca.Titulos.Clear();
        FalhaRetornoVazio();
    }
    // The header has to be accepted as this bank's before any field is taken from the file.
    ConferirRetorno400(cobranca, linhas, kCodigo, kNome);
    static const Registro &h =
        LeiauteBancario::Registro(QStringLiteral("caixa/cnab400_retorno.json"), QStringLiteral("header_arquivo"));
    static const Registro &r =
        LeiauteBancario::Registro(QStringLiteral("caixa/cnab400_retorno.json"), QStringLiteral("detalhe"));
    const QString &cab = linhas.first();
    // Only the company's name is cut from the header, once, and then given to each title. The
    // company's registration, agency and beneficiary code come from the detail lines instead.
    const QString nomeCedente = LeiauteBancario::Trecho(h, "nome_empresa", cab).trimmed();
    cobranca.NumeroArquivo = NumeroDoCabecalho(cab, h, "sequencia_retorno");
    // The shared routine picks the detail lines and calls this function with each. All that is
    // read goes into a title made anew per line, so nothing carries over from one line to the
    // next.
    ParaCadaDetalhe400(linhas, r, [&](const QString &d) {
        TgbTitulo t;
        TgbContaBancaria &c = t.Cedente.ContaBancaria;
        c.Banco.setCodigo(kCodigo);
        t.Cedente.Nome = nomeCedente;
        // a line cut short reads as blanks here and is refused whole once read
        const Linha l = r.ler(d.leftJustified(r.comprimento(), QLatin1Char(' '), true));
        t.Cedente.TipoInscricao = inscricao(l.bruto("tipo_inscricao_empresa"), "01", "02");
        t.Cedente.NumeroCPFCGC = l.bruto("inscricao_empresa");
        c.CodigoAgencia = l.bruto("agencia");
        t.Cedente.CodigoCedente = l.bruto("beneficiario");
        // The firm's number is read back from the field where the remittance wrote it first. The
        // second copy goes to NumeroDocumento.
        t.SeuNumero = l.bruto("controle_participante");
        t.NossoNumero = l.bruto("nosso_numero");
        t.NumeroDocumento = l.bruto("numero_documento");
        t.Carteira = l.bruto("carteira");
        t.OcorrenciaOriginal = l.bruto("ocorrencia");
        // The number is translated by the 400 table, and the original text is kept beside it in
        // OcorrenciaOriginal.
        t.TipoOcorrencia = ocorrencia400(InteiroDoCampo(t.OcorrenciaOriginal));
        if (t.TipoOcorrencia == toRetornoRegistroRecusado)
            t.MotivoRejeicaoComando = rejeicao(TabelaRejeicoes400(104), l.bruto("motivo_rejeicao"));
        // Dates and amounts go through data6 and valor, so a field the bank left blank reads as no
        // date or as zero and does not fail the line.
        t.DataOcorrencia = data6(l.bruto("data_ocorrencia"));
        t.ValorDocumento = valor(l.bruto("valor_titulo"));
        t.ValorDespesaCobranca = valor(l.bruto("despesas_cobranca"));
        t.ValorIOF = valor(l.bruto("iof"));
        t.ValorAbatimento = valor(l.bruto("abatimento"));
        t.ValorDesconto = valor(l.bruto("desconto"));
        t.ValorMoraJuros = valor(l.bruto("juros_mora"));
        t.ValorPago = valor(l.bruto("valor_pago"));
        t.ValorOutrosCreditos = valor(l.bruto("outros_creditos"));
        t.DataCredito = data6(l.bruto("data_credito"));
        cobranca.Titulos.Add(t);
    });
    return true;
}

} // namespace

bool GerarRemessa(TgbCobranca &cobranca, QStringList &linhas)
{
    // The writer for 400 comes first and the one for 240 second. Both have the same signature, so
    // the compiler would not notice if they were swapped.
    return RemessaPorLayout(cobranca, linhas, GerarRemessaCNAB400, GerarRemessaCNAB240);
}

bool LerRetorno(TgbCobranca &cobranca, const QStringList &linhas)
{
    // Chosen by the size of the lines, with the 400 reader first here too. The 240 reader then
    // checks the length of the header again for itself.
    return LerRetornoPorTamanho(cobranca, linhas, LerRetornoCNAB400, LerRetornoCNAB240);
}

} // namespace arquivos_caixa
