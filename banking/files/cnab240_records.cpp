/*
 * Writes a collection remittance for one of four bank families as a single batch of fixed-width
 * records. EscreverRemessaCNAB240 picks the family's description, writes both headers from the
 * caller's CabecalhoCNAB240, then segments P, Q and R for each title, then both trailers. The code
 * sets what varies from file to file and asks Largura or Tem where the layouts differ. One
 * counter, sequencia, numbers the segments and yields the trailers' record counts, so records must
 * go out in the order they are numbered. Slip errors met on the way are turned into CampoInvalido.
 */
#include "cnab240_records.h"

#include "record_base.h"
#include "remittance_common.h"
#include "sicoob_cnab400.h"

#include "banking/slipkit/banks/nosso_numero_104.h"
#include "banking/slipkit/slip_error.h"
#include "receivables/slips/slip_preparation.h"

#include "core/utils/text_routines.h"

using RegistroFixo::Linha;

namespace cnab240 {

// The parts' widths add up to 20: bill 1234, instalment 2 and, say, a check digit of 7 give
// "000001234", "7", "02", "011" and five blanks.
QString NossoNumeroSicoob(const ParcelaRemessa &p)
{
    const QString numero = QString::number(p.fatura);
    // rightJustified pads but does not cut, so a 10-digit bill would push every later part one
    // place to the right; it is refused before the digit is computed.
    if (numero.size() > 9)
        throw RegistroFixo::CampoInvalido(
            QStringLiteral("A fatura %1 não cabe nas 9 posições do nosso número").arg(p.fatura));
    // the digit of the slip and of the CNAB 400 file
    const int digito = sicoob400::DigitoNossoNumeroSicoob(p.agencia, p.cedente, p.cedenteDigito, p.fatura);
    return numero.rightJustified(9, QLatin1Char('0')) + QString::number(digito) +
           QString::number(p.parcela).rightJustified(2, QLatin1Char('0')) + QStringLiteral("011") + QString(5, QLatin1Char(' '));
}

} // namespace cnab240

int BancoDaFamilia(FamiliaCNAB240 f)
{
    switch (f) {
    case FamiliaCNAB240::Sicoob:
        return 756;
    case FamiliaCNAB240::Caixa:
        return 104;
    case FamiliaCNAB240::Itau:
        return 341;
    case FamiliaCNAB240::BancoBrasil:
        return 1;
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler that
    // checks switches can point out a family added to the enum but not here.
    return 0;
}

namespace
{

// the description of the family's remittance
const cnab240::Leiaute240 &leiauteDaFamilia(FamiliaCNAB240 f)
{
    switch (f) {
    case FamiliaCNAB240::Sicoob:
        return cnab240::Remessa(cnab240::leiaute::kSicoobRemessa);
    case FamiliaCNAB240::Caixa:
        return cnab240::Remessa(cnab240::leiaute::kCaixaRemessa);
    case FamiliaCNAB240::Itau:
        return cnab240::Remessa(cnab240::leiaute::kItauRemessa);
    case FamiliaCNAB240::BancoBrasil:
        return cnab240::Remessa(cnab240::leiaute::kBancoBrasilRemessa);
    }
    // The writer does not turn a logic_error into CampoInvalido: an unknown family reaches the
    // caller as it is, before any record is written.
    throw std::logic_error("família CNAB 240 desconhecida");
}

} // namespace

namespace
{

// a check digit as the records hold it: "0" when there is none
QString digito(const QString &d)
{
    // " x " gives "X", and a digit of blanks alone gives "0".
    const QString t = d.trimmed().toUpper();
    return t.isEmpty() ? QStringLiteral("0") : t;
}

// Caixa's ErroBoleto is left to the per-title handler of the writer, while Banco do Brasil's is
// converted here; either way the user sees the message with the bill number in front.
QString nossoNumero(FamiliaCNAB240 f, const ParcelaRemessa &p)
{
    switch (f) {
    case FamiliaCNAB240::Sicoob:
        return cnab240::NossoNumeroSicoob(p);
    // the other banks: the nosso número of the title's slip
    case FamiliaCNAB240::Caixa:
        // SIGCB: the modality and the 15-digit sequence
        return sigcb::NossoNumeroCaixa(p.carteira, QString::number(p.fatura));
    case FamiliaCNAB240::Itau:
        return NossoNumeroConvenio(p.convenio, p.fatura, 8);
    case FamiliaCNAB240::BancoBrasil:
        try {
            return NossoNumeroBancoBrasil(p.convenio, p.cooperado, p.fatura);
        } catch (const ErroBoleto &e) {
            throw RegistroFixo::CampoInvalido(e.mensagem());
        }
    }
    return {};
}

} // namespace

// The header goes to `arquivo` before any title has been looked at, so an exception can leave a
// partly written file; the caller must treat it as not generated. Closing `arquivo` is also the
// caller's part.
void EscreverRemessaCNAB240(RegistroFixo::ArquivoSaida &arquivo, FamiliaCNAB240 familia,
                            const CabecalhoCNAB240 &cab, const std::vector<ParcelaRemessa> &parcelas)
{
    using cnab240::SeTem;
    const cnab240::Leiaute240 &leiaute = leiauteDaFamilia(familia);
    const bool sicoob = familia == FamiliaCNAB240::Sicoob;
    const long long bancoFamilia = sicoob ? cab.banco : BancoDaFamilia(familia);
    Linha h = leiaute.header.nova();
    DefinirInscricao(h, "inscricao_empresa", cab.empresaCNPJ, true);
    h.set("banco", bancoFamilia)
        .set("agencia", cab.agencia.trimmed())
        .set("digito_agencia", digito(cab.agenciaDigito))
        .set("nome_empresa", TextoDoBanco(cab.empresaRazao.trimmed()))
        .set("data_geracao", cab.geracao)
        .set("sequencia_arquivo", (long long)cab.sequencia);
    // The file header's agreement has three sources: none for the SICOOB form's contents, the
    // setup's for Sicoob, the fixed text for the other families. The batch header below takes the
    // setup's agreement in all cases, and likewise keeps the real account where this one may carry
    // the beneficiary code.
    SeTem(h, "convenio", cab.formularioCobranca ? QString() : (sicoob ? cab.convenio.trimmed() : cab.convenioFixo.trimmed()));
    SeTem(h, "conta", cab.formularioCobranca ? cab.cedente.trimmed() : cab.conta.trimmed());
    SeTem(h, "digito_conta", digito(cab.formularioCobranca ? cab.cedenteDigito : cab.contaDigito));
    // Caixa (SIGCB): the beneficiary's code of the first title (the
    // setup's when there is none) in both headers, as on its slips; its
    // layout version is its description's
    const bool caixa = familia == FamiliaCNAB240::Caixa;
    if (cab.formularioCobranca) {
        h.set("hora_geracao", cab.hora.toString(QStringLiteral("HHmmss")));
        if (!caixa)
            h.set("versao_layout", QStringLiteral("081"));
    }
    QString beneficiario;
    // Worked out once so that both headers carry the same code; it stays empty for the other
    // families. The empty() test must come first, since front() on an empty vector is undefined.
    // An error here carries no bill number because it arises outside the title loop.
    if (caixa) {
        try {
            beneficiario = sigcb::CodigoBeneficiarioCaixa(parcelas.empty() ? cab.cedente : parcelas.front().cedente);
        } catch (const ErroBoleto &e) {
            throw RegistroFixo::CampoInvalido(e.mensagem());
        }
        cnab240::CabecalhoSIGCB(h, true, beneficiario, cab.geracao, cab.hora);
    }
    arquivo.gravar(leiaute.header, h);

    Linha hl = leiaute.headerLote.nova();
    DefinirInscricao(hl, "inscricao_empresa", cab.empresaCNPJ, true);
    hl.set("banco", bancoFamilia)
        .set("agencia", cab.agencia.trimmed())
        .set("digito_agencia", digito(cab.agenciaDigito))
        .set("nome_empresa", TextoDoBanco(cab.empresaRazao))
        .set("numero_remessa", (long long)cab.sequencia);
    SeTem(hl, "convenio", cab.convenio.trimmed());
    SeTem(hl, "conta", cab.conta.trimmed());
    SeTem(hl, "digito_conta", digito(cab.contaDigito));
    if (caixa)
        cnab240::CabecalhoSIGCB(hl, false, beneficiario, cab.geracao, cab.hora);
    arquivo.gravar(leiaute.headerLote, hl);

    // The description holds the segments as pointers, so each family's description must supply all
    // three, even for a file without titles.
    const RegistroFixo::Registro &segmentoP = *leiaute.segmentoP;
    const RegistroFixo::Registro &segmentoQ = *leiaute.segmentoQ;
    const RegistroFixo::Registro &segmentoR = *leiaute.segmentoR;
    // Counts segments alone, not headers: two titles take 1 to 6, the second one's P being 4.
    long long sequencia = 0;
    Decimal total;
    // Both trailers take the bank of the last title written. This matters for Sicoob, where each
    // title brings its own bank; with no titles the header's bank stays.
    long long bancoUltimo = bancoFamilia;
    for (const ParcelaRemessa &p : parcelas) {
        try {
            const long long banco = sicoob ? p.banco : bancoFamilia;
            bancoUltimo = banco;
            Linha lp = segmentoP.nova();
            lp.set("banco", banco)
                .set("sequencia", ++sequencia)
                .set("agencia", p.agencia.trimmed())
                .set("digito_agencia", digito(p.agenciaDigito))
                .set("nosso_numero", nossoNumero(familia, p))
                .set("numero_documento", (long long)p.fatura)
                .set("vencimento", p.vencimento)
                .set("valor_titulo", ArredondarDinheiro(p.valor))
                .set("data_emissao", p.emissao)
                .set("uso_empresa", (long long)p.fatura);
            SeTem(lp, "conta", p.conta.trimmed());
            SeTem(lp, "digito_conta", digito(p.contaDigito));
            // SIGCB: the beneficiary's code where the layout has the account
            if (caixa)
                lp.set("codigo_beneficiario", sigcb::CodigoBeneficiarioCaixa(p.cedente));
            // the interest as the slip prints it: code 1, the daily amount,
            // from the day after the due date; the title's discount up to it
            const Decimal jurosDia = ArredondarDinheiro((p.valor * p.juroMora).divide(Decimal(100), 4));
            // The test is on the rounded amount. 1000,00 at 0,033 per cent a day gives 0,33 and
            // code 1; 10,00 at 0,03 gives 0,003, which rounds to zero, and the title goes out as
            // exempt rather than with interest of 0,00.
            if (jurosDia > Decimal())
                lp.set("codigo_juros", QStringLiteral("1")).set("data_juros", p.vencimento.addDays(1)).set("juros", jurosDia);
            else
                lp.set("codigo_juros", QStringLiteral("3")); // exempt
            // Without a discount the three fields keep what nova() put in them.
            if (p.descontoVencimento > Decimal())
                lp.set("codigo_desconto", QStringLiteral("1"))
                    .set("data_desconto", p.vencimento)
                    .set("desconto", ArredondarDinheiro(p.descontoVencimento));
            if (cab.formularioCobranca)
                lp.set("cadastramento", QStringLiteral("0"))
                    .set("distribuicao", QStringLiteral("2"))
                    .set("dias_protesto", QStringLiteral("05"));
            arquivo.gravar(segmentoP, lp);
            // Sums the same rounded value that segment P shows, so the trailer agrees with its
            // titles: three of 10,004 give 30,00, where rounding only the sum would give 30,01.
            total += ArredondarDinheiro(p.valor);

            // Only an exact "J" selects the company's CNPJ and type 2; anything else, a blank
            // included, goes out as a person with the CPF and type 1.
            const bool juridica = p.clientePessoa == QLatin1String("J");
            // The postcode is split where the layout's "cep" field ends: with a width of 5,
            // "01310-100" becomes "01310" and "100"; a width of 8 would take it whole and leave
            // the suffix empty. A short postcode also just leaves the suffix empty.
            const QString cep = SomenteNumeros(p.clienteCEP);
            const int prefixoCep = cnab240::Largura(segmentoQ, "cep");
            Linha lq = segmentoQ.nova();
            DefinirInscricao(lq, "inscricao", juridica ? p.clienteCNPJ : p.clienteCPF, juridica);
            lq.set("banco", banco)
                .set("sequencia", ++sequencia)
                .set("tipo_inscricao", juridica ? 2LL : 1LL)
                .set("nome", TextoDoBanco(p.clienteNome))
                .set("endereco", EnderecoComNumero(p.clienteEndereco, p.clienteNumero, cnab240::Largura(segmentoQ, "endereco")))
                .set("bairro", TextoDoBanco(p.clienteBairro))
                .set("cep", cep.left(prefixoCep))
                .set("sufixo_cep", cep.mid(prefixoCep, cnab240::Largura(segmentoQ, "sufixo_cep")))
                .set("cidade", TextoDoBanco(p.clienteCidade))
                .set("uf", p.clienteUF);
            arquivo.gravar(segmentoQ, lq);

            // Segment R is written even for a title without a fine, which keeps three records per
            // title.
            Linha lr = segmentoR.nova();
            lr.set("banco", banco).set("sequencia", ++sequencia);
            // the fine in per cent, from the day after the due date
            if (p.multa > Decimal())
                lr.set("codigo_multa", QStringLiteral("2"))
                    .set("data_multa", p.vencimento.addDays(1))
                    .set("multa", ArredondarDinheiro(p.multa));
            arquivo.gravar(segmentoR, lr);
        } catch (const RegistroFixo::CampoInvalido &e) {
            // Puts the bill in front of the reason, as in "Fatura 1234: ...", so the user can find
            // the title among many.
            throw RegistroFixo::CampoInvalido(QStringLiteral("Fatura %1: %2").arg(p.fatura).arg(e.motivo()));
        } catch (const ErroBoleto &e) {
            throw RegistroFixo::CampoInvalido(QStringLiteral("Fatura %1: %2").arg(p.fatura).arg(e.mensagem()));
        }
    }

    Linha tl = leiaute.trailerLote.nova();
    // The 2 are the batch header and this trailer; the file trailer's 4 add the file header and
    // itself. Two titles give 8 and 10, no titles 2 and 4.
    tl.set("banco", bancoUltimo).set("quantidade_registros", sequencia + 2);
    // a bank that reserves the simple collection's totals (Banco do Brasil) has no such fields
    if (cnab240::Tem(leiaute.trailerLote, "quantidade_titulos"))
        tl.set("quantidade_titulos", (long long)parcelas.size()).set("valor_total", total);
    arquivo.gravar(leiaute.trailerLote, tl);
    Linha t = leiaute.trailer.nova();
    t.set("banco", bancoUltimo).set("quantidade_registros", sequencia + 4);
    arquivo.gravar(leiaute.trailer, t);
}
