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

QString NossoNumeroSicoob(const ParcelaRemessa &p)
{
    const QString numero = QString::number(p.fatura);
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
    return 0;
}

QString NomeBancoDaFamilia(FamiliaCNAB240 f)
{
    switch (f) {
    case FamiliaCNAB240::Sicoob:
        return QStringLiteral("SICOOB");
    case FamiliaCNAB240::Caixa:
        return QStringLiteral("CAIXA ECONOMICA FEDERAL");
    case FamiliaCNAB240::Itau:
        return QStringLiteral("BANCO ITAU S.A.");
    case FamiliaCNAB240::BancoBrasil:
        return QStringLiteral("BANCO DO BRASIL S.A.");
    }
    return {};
}

namespace
{

// a check digit as the records hold it: "0" when there is none
QString digito(const QString &d)
{
    const QString t = d.trimmed().toUpper();
    return t.isEmpty() ? QStringLiteral("0") : t;
}

QString nossoNumero(FamiliaCNAB240 f, const ParcelaRemessa &p)
{
    switch (f) {
    case FamiliaCNAB240::Sicoob:
        return cnab240::NossoNumeroSicoob(p);
    // the other banks: the nosso número of the title's slip
    case FamiliaCNAB240::Caixa:
        // SIGCB: 38-40 zeros, the modality at 41-42, the sequence at 43-57
        return QStringLiteral("000") + sigcb::NossoNumeroCaixa(p.carteira, QString::number(p.fatura));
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

void EscreverRemessaCNAB240(RegistroFixo::ArquivoSaida &arquivo, FamiliaCNAB240 familia,
                            const CabecalhoCNAB240 &cab, const std::vector<ParcelaRemessa> &parcelas)
{
    const bool sicoob = familia == FamiliaCNAB240::Sicoob;
    const long long bancoFamilia = sicoob ? cab.banco : BancoDaFamilia(familia);
    Linha h = cnab240::Header().nova();
    DefinirInscricao(h, "CNPJ", cab.empresaCNPJ, true);
    h.set("banco", bancoFamilia)
        .set("convênio", cab.formularioCobranca ? QString() : (sicoob ? cab.convenio.trimmed() : cab.convenioFixo.trimmed()))
        .set("agência", cab.agencia.trimmed())
        .set("dígito da agência", digito(cab.agenciaDigito))
        .set("conta", cab.formularioCobranca ? cab.cedente.trimmed() : cab.conta.trimmed())
        .set("dígito da conta", digito(cab.formularioCobranca ? cab.cedenteDigito : cab.contaDigito))
        .set("empresa", TextoDoBanco(cab.empresaRazao.trimmed()))
        .set("nome do banco", NomeBancoDaFamilia(familia))
        .set("data de geração", cab.geracao)
        .set("sequência", (long long)cab.sequencia);
    if (cab.formularioCobranca)
        h.set("hora de geração", cab.hora.toString(QStringLiteral("HHmmss"))).set("versão do layout", QStringLiteral("081"));
    // Caixa (SIGCB): the beneficiary's code of the first title (the
    // setup's when there is none) in both headers, as on its slips
    const bool caixa = familia == FamiliaCNAB240::Caixa;
    QString beneficiario;
    if (caixa) {
        try {
            beneficiario = sigcb::CodigoBeneficiarioCaixa(parcelas.empty() ? cab.cedente : parcelas.front().cedente);
        } catch (const ErroBoleto &e) {
            throw RegistroFixo::CampoInvalido(e.mensagem());
        }
        cnab240::CabecalhoSIGCB(h, true, beneficiario, cab.geracao, cab.hora);
    }
    arquivo.gravar(cnab240::Header(), h);

    Linha hl = cnab240::HeaderLote().nova();
    DefinirInscricao(hl, "CNPJ", cab.empresaCNPJ, true);
    hl.set("banco", bancoFamilia)
        .set("convênio", cab.convenio.trimmed())
        .set("agência", cab.agencia.trimmed())
        .set("dígito da agência", digito(cab.agenciaDigito))
        .set("conta", cab.conta.trimmed())
        .set("dígito da conta", digito(cab.contaDigito))
        .set("empresa", TextoDoBanco(cab.empresaRazao))
        .set("número da remessa", (long long)cab.sequencia);
    if (caixa)
        cnab240::CabecalhoSIGCB(hl, false, beneficiario, cab.geracao, cab.hora);
    arquivo.gravar(cnab240::HeaderLote(), hl);

    long long sequencia = 0;
    Decimal total;
    long long bancoUltimo = bancoFamilia;
    for (const ParcelaRemessa &p : parcelas) {
        try {
            const long long banco = sicoob ? p.banco : bancoFamilia;
            bancoUltimo = banco;
            Linha lp = cnab240::SegmentoP().nova();
            lp.set("banco", banco)
                .set("sequência", ++sequencia)
                .set("agência", p.agencia.trimmed())
                .set("dígito da agência", digito(p.agenciaDigito))
                .set("conta", p.conta.trimmed())
                .set("dígito da conta", digito(p.contaDigito))
                .set("nosso número", nossoNumero(familia, p))
                .set("número do documento", (long long)p.fatura)
                .set("vencimento", p.vencimento)
                .set("valor", ArredondarDinheiro(p.valor))
                .set("emissão", p.emissao)
                .set("uso da empresa", (long long)p.fatura);
            if (caixa) {
                // SIGCB: the beneficiary's code at 24-29 where the layout has the account, zeros to 37
                lp.set("conta", sigcb::CodigoBeneficiarioCaixa(p.cedente) + QString(6, QLatin1Char('0')))
                    .set("dígito da conta", QStringLiteral("0"))
                    .set("dígito agência/conta", QStringLiteral("0"))
                    .set("dias para protesto", QStringLiteral("05"))
                    // the beneficiary issues and hands the slip (the nosso número's modality 14)
                    .set("emissão do boleto", QStringLiteral("2"))
                    .set("distribuição", QStringLiteral("2"))
                    // the document number in 11 positions, 74-77 reserved to the bank
                    .setComoEsta("número do documento",
                                 QString::number(p.fatura).rightJustified(11, QLatin1Char('0')) + QString(4, QLatin1Char(' ')));
            }
            // the interest as the slip prints it: code 1, the daily amount,
            // from the day after the due date; the title's discount up to it
            const Decimal jurosDia = ArredondarDinheiro((p.valor * p.juroMora).divide(Decimal(100), 4));
            if (jurosDia > Decimal())
                lp.set("código de juros", QStringLiteral("1"))
                    .set("data de juros", p.vencimento.addDays(1))
                    .set("juros", jurosDia);
            else
                lp.set("código de juros", QStringLiteral("3")); // exempt
            if (p.descontoVencimento > Decimal())
                lp.set("código de desconto", QStringLiteral("1"))
                    .set("data de desconto", p.vencimento)
                    .set("desconto", ArredondarDinheiro(p.descontoVencimento));
            if (cab.formularioCobranca)
                lp.set("cadastramento", QStringLiteral("0"))
                    .set("distribuição", QStringLiteral("2"))
                    .set("dias para protesto", QStringLiteral("05"));
            arquivo.gravar(cnab240::SegmentoP(), lp);
            total += ArredondarDinheiro(p.valor);

            const bool juridica = p.clientePessoa == QLatin1String("J");
            const QString cep = SomenteNumeros(p.clienteCEP).left(8);
            Linha lq = cnab240::SegmentoQ().nova();
            DefinirInscricao(lq, "inscrição", juridica ? p.clienteCNPJ : p.clienteCPF, juridica);
            lq.set("banco", banco)
                .set("sequência", ++sequencia)
                .set("tipo de inscrição", juridica ? 2LL : 1LL)
                .set("nome", TextoDoBanco(p.clienteNome))
                .set("endereço", EnderecoComNumero(p.clienteEndereco, p.clienteNumero, 40))
                .set("bairro", TextoDoBanco(p.clienteBairro))
                .set("CEP", cep.left(5))
                .set("sufixo do CEP", cep.mid(5))
                .set("cidade", TextoDoBanco(p.clienteCidade))
                .set("UF", p.clienteUF);
            arquivo.gravar(cnab240::SegmentoQ(), lq);

            Linha lr = cnab240::SegmentoR().nova();
            lr.set("banco", banco).set("sequência", ++sequencia);
            // the fine in per cent, from the day after the due date
            if (p.multa > Decimal())
                lr.set("código da multa", QStringLiteral("2"))
                    .set("data da multa", p.vencimento.addDays(1))
                    .set("multa", ArredondarDinheiro(p.multa));
            arquivo.gravar(cnab240::SegmentoR(), lr);
        } catch (const RegistroFixo::CampoInvalido &e) {
            throw RegistroFixo::CampoInvalido(QStringLiteral("Fatura %1: %2").arg(p.fatura).arg(e.motivo()));
        } catch (const ErroBoleto &e) {
            throw RegistroFixo::CampoInvalido(QStringLiteral("Fatura %1: %2").arg(p.fatura).arg(e.mensagem()));
        }
    }

    Linha tl = cnab240::TrailerLote().nova();
    tl.set("banco", bancoUltimo).set("quantidade de registros", sequencia + 2);
    // Banco do Brasil reserves 24-46 of its batch trailer
    if (familia == FamiliaCNAB240::BancoBrasil)
        tl.setComoEsta("quantidade de títulos", QString(6, QLatin1Char(' ')))
            .setComoEsta("valor total", QString(17, QLatin1Char(' ')));
    else
        tl.set("quantidade de títulos", (long long)parcelas.size()).set("valor total", total);
    arquivo.gravar(cnab240::TrailerLote(), tl);
    Linha t = cnab240::Trailer().nova();
    t.set("banco", bancoUltimo).set("quantidade de registros", sequencia + 4);
    arquivo.gravar(cnab240::Trailer(), t);
}
