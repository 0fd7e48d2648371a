#include "cnab240_records.h"

#include "record_base.h"
#include "remittance_common.h"

#include "core/utils/text_routines.h"

using RegistroFixo::Linha;

namespace cnab240 {

QString NossoNumeroSicoob(int fatura, int parcela)
{
    const QString numero = QString::number(fatura);
    if (numero.size() > 9)
        throw RegistroFixo::CampoInvalido(
            QStringLiteral("A fatura %1 não cabe nas 9 posições do nosso número").arg(fatura));
    const QString digito = TSicoob::DigitoNossoNumero(numero.rightJustified(10, QLatin1Char('0'))).left(1);
    return numero.rightJustified(9, QLatin1Char('0')) + digito +
           QString::number(parcela).rightJustified(2, QLatin1Char('0')) + QStringLiteral("011") + QString(5, QLatin1Char(' '));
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
        return cnab240::NossoNumeroSicoob(p.fatura, p.parcela);
    case FamiliaCNAB240::Caixa:
        return QString::number(p.fatura).leftJustified(20, QLatin1Char('0'));
    case FamiliaCNAB240::Itau:
        return p.convenio.trimmed();
    case FamiliaCNAB240::BancoBrasil:
        return p.convenio.trimmed().rightJustified(7, QLatin1Char('0')) +
               QString::number(p.fatura).rightJustified(10, QLatin1Char('0')) + QStringLiteral("   ");
    }
    return {};
}

} // namespace

void EscreverRemessaCNAB240(RegistroFixo::ArquivoSaida &arquivo, FamiliaCNAB240 familia,
                            const CabecalhoCNAB240 &cab, const std::vector<ParcelaRemessa> &parcelas)
{
    const bool sicoob = familia == FamiliaCNAB240::Sicoob;
    const long long bancoFamilia = sicoob ? cab.banco : BancoDaFamilia(familia);
    const QString cnpj = SomenteNumeros(cab.empresaCNPJ);

    Linha h = cnab240::Header().nova();
    h.set("banco", bancoFamilia)
        .set("CNPJ", cnpj)
        .set("convênio", cab.formularioCobranca ? QString() : (sicoob ? cab.convenio.trimmed() : cab.convenioFixo.trimmed()))
        .set("agência", cab.agencia.trimmed())
        .set("dígito da agência", digito(cab.agenciaDigito))
        .set("conta", cab.formularioCobranca ? cab.cedente.trimmed() : cab.conta.trimmed())
        .set("dígito da conta", digito(cab.formularioCobranca ? cab.cedenteDigito : cab.contaDigito))
        .set("empresa", cab.empresaRazao.trimmed())
        .set("nome do banco", NomeBancoDaFamilia(familia))
        .set("data de geração", cab.geracao)
        .set("sequência", (long long)cab.sequencia);
    if (cab.formularioCobranca)
        h.set("hora de geração", cab.hora.toString(QStringLiteral("HHmmss"))).set("versão do layout", QStringLiteral("081"));
    arquivo.gravar(cnab240::Header(), h);

    Linha hl = cnab240::HeaderLote().nova();
    hl.set("banco", bancoFamilia)
        .set("CNPJ", cnpj)
        .set("convênio", cab.convenio.trimmed())
        .set("agência", cab.agencia.trimmed())
        .set("dígito da agência", digito(cab.agenciaDigito))
        .set("conta", cab.conta.trimmed())
        .set("dígito da conta", digito(cab.contaDigito))
        .set("empresa", cab.empresaRazao)
        .set("número da remessa", (long long)cab.sequencia);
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
            if (familia == FamiliaCNAB240::Caixa)
                lp.set("dias para protesto", QStringLiteral("05"));
            if (cab.formularioCobranca)
                lp.set("cadastramento", QStringLiteral("0"))
                    .set("distribuição", QStringLiteral("2"))
                    .set("data de juros", p.vencimento)
                    .set("juros", ArredondarDinheiro(p.juroMora))
                    .set("dias para protesto", QStringLiteral("05"));
            arquivo.gravar(cnab240::SegmentoP(), lp);
            total += ArredondarDinheiro(p.valor);

            const bool juridica = p.clientePessoa == QLatin1String("J");
            const QString cep = SomenteNumeros(p.clienteCEP).left(8);
            Linha lq = cnab240::SegmentoQ().nova();
            lq.set("banco", banco)
                .set("sequência", ++sequencia)
                .set("tipo de inscrição", juridica ? 2LL : 1LL)
                .set("inscrição", SomenteNumeros(juridica ? p.clienteCNPJ : p.clienteCPF).left(14))
                .set("nome", p.clienteNome)
                .set("endereço", p.clienteEndereco)
                .set("bairro", p.clienteBairro)
                .set("CEP", cep.left(5))
                .set("sufixo do CEP", cep.mid(5))
                .set("cidade", p.clienteCidade)
                .set("UF", p.clienteUF);
            if (!sicoob)
                lq.set("reservado 2", QStringLiteral("12345678"));
            arquivo.gravar(cnab240::SegmentoQ(), lq);

            Linha lr = cnab240::SegmentoR().nova();
            lr.set("banco", banco).set("sequência", ++sequencia);
            arquivo.gravar(cnab240::SegmentoR(), lr);
        } catch (const RegistroFixo::CampoInvalido &e) {
            throw RegistroFixo::CampoInvalido(QStringLiteral("Fatura %1: %2").arg(p.fatura).arg(e.motivo()));
        }
    }

    Linha tl = cnab240::TrailerLote().nova();
    tl.set("banco", bancoUltimo).set("quantidade de registros", sequencia + 2).set("valor total", total);
    arquivo.gravar(cnab240::TrailerLote(), tl);
    Linha t = cnab240::Trailer().nova();
    t.set("banco", bancoUltimo).set("quantidade de registros", sequencia + 4);
    arquivo.gravar(cnab240::Trailer(), t);
}
