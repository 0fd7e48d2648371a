#include "sicoob_cnab400.h"

#include "record_base.h"
#include "core/korvat/korvat.h"
#include "remittance_common.h"

#include "core/utils/text_routines.h"

#include <QHash>

using RegistroFixo::Campo;
using RegistroFixo::Linha;
using RegistroFixo::Registro;
using RegistroFixo::Tipo;

namespace sicoob400 {

namespace
{

constexpr Tipo A = Tipo::Alfa;
constexpr Tipo N = Tipo::Numerico;
constexpr Tipo D = Tipo::Data;
constexpr Tipo V = Tipo::Valor;

QString digito(const QString &d)
{
    const QString t = d.trimmed();
    return t.isEmpty() ? QStringLiteral("0") : t;
}

} // namespace

const Registro &Header()
{
    static const Registro r("SICOOB CNAB 400 header", 400,
                            {{"tipo", 1, 1, N, 0, "0"},
                             {"operação", 2, 1, N, 0, "1"},
                             {"nome da operação", 3, 7, A, 0, "REMESSA"},
                             {"serviço", 10, 2, N, 0, "01"},
                             {"nome do serviço", 12, 8, A, 0, "COBRANÇA"},
                             {"reservado 1", 20, 7, A, 0, ""},
                             {"prefixo", 27, 4, N},
                             {"dígito do prefixo", 31, 1, A},
                             {"cedente", 32, 8, N},
                             {"dígito do cedente", 40, 1, A},
                             {"reservado 2", 41, 6, A, 0, ""},
                             {"empresa", 47, 30, A, 0, nullptr, true},
                             {"identificação do banco", 77, 18, A, 0, "756BANCOOBCED"},
                             {"data de gravação", 95, 6, D},
                             {"sequência da remessa", 101, 7, N},
                             {"reservado 3", 108, 287, A, 0, ""},
                             {"sequência", 395, 6, N, 0, "000001"}});
    return r;
}

const Registro &Detalhe()
{
    static const Registro r("SICOOB CNAB 400 detalhe", 400,
                            {{"tipo", 1, 1, N, 0, "1"},
                             {"tipo de inscrição", 2, 2, N},
                             {"CPF/CNPJ", 4, 14, N},
                             {"prefixo", 18, 4, N},
                             {"dígito do prefixo", 22, 1, A},
                             {"conta", 23, 8, N},
                             {"dígito da conta", 31, 1, A},
                             {"convênio", 32, 6, N, 0, "000000"},
                             {"controle", 38, 25, A, 0, ""},
                             {"nosso número", 63, 12, N},
                             {"parcela", 75, 2, N},
                             {"grupo de valor", 77, 2, N, 0, "00"},
                             {"reservado 1", 79, 3, A, 0, ""},
                             {"indicador de mensagem", 82, 1, A, 0, ""},
                             {"prefixo do título", 83, 3, A, 0, ""},
                             {"variação da carteira", 86, 3, N, 0, "000"},
                             {"conta caução", 89, 1, A, 0, ""},
                             {"contrato", 90, 5, N, 0, "00000"},
                             {"dígito do contrato", 95, 1, N, 0, "0"},
                             {"borderô", 96, 6, N, 0, "000000"},
                             {"reservado 2", 102, 5, N, 0, "00000"},
                             {"carteira", 107, 2, N, 0, "01"},
                             {"movimento", 109, 2, N, 0, "01"},
                             {"número do título", 111, 10, N},
                             {"vencimento", 121, 6, D},
                             {"valor", 127, 13, V, 2},
                             {"banco", 140, 3, N, 0, "756"},
                             {"prefixo cobrador", 143, 4, N},
                             {"dígito do prefixo cobrador", 147, 1, A},
                             {"espécie", 148, 2, N, 0, "01"},
                             {"aceite", 150, 1, N, 0, "0"},
                             {"emissão", 151, 6, D},
                             {"instrução 1", 157, 2, N, 0, "00"},
                             {"instrução 2", 159, 2, N, 0, "00"},
                             // the monthly interest and the fine, in per cent
                             {"juros de mora", 161, 6, V, 4},
                             {"multa", 167, 6, V, 4},
                             {"distribuição", 173, 1, N, 0, "2"},
                             {"data do desconto", 174, 6, D, 0, ""},
                             {"desconto", 180, 13, V, 2, ""},
                             {"moeda", 193, 13, N, 0, "9000000000000"},
                             {"abatimento", 206, 13, N, 0, ""},
                             {"tipo de inscrição do pagador", 219, 2, N},
                             {"CPF/CNPJ do pagador", 221, 14, N},
                             {"pagador", 235, 40, A, 0, nullptr, true},
                             {"endereço", 275, 37, A, 0, nullptr, true},
                             {"bairro", 312, 15, A, 0, nullptr, true},
                             {"CEP", 327, 8, N},
                             {"cidade", 335, 15, A, 0, nullptr, true},
                             {"UF", 350, 2, A},
                             {"observações", 352, 40, A, 0, ""},
                             {"dias para protesto", 392, 2, N, 0, "00"},
                             {"reservado 3", 394, 1, A, 0, ""},
                             {"sequência", 395, 6, N}});
    return r;
}

const Registro &Trailer()
{
    static const Registro r("SICOOB CNAB 400 trailer", 400,
                            {{"tipo", 1, 1, N, 0, "9"}, {"reservado", 2, 393, A, 0, ""}, {"sequência", 395, 6, N}});
    return r;
}

int DigitoNossoNumeroSicoob(const QString &prefixo, const QString &cedente, const QString &cedenteDigito, int numero)
{
    const QString t = QString::number(numero);
    if (t.size() > 7)
        throw RegistroFixo::CampoInvalido(
            QStringLiteral("A fatura %1 não cabe nas 7 posições do cálculo do nosso número").arg(numero));
    const QString s = SomenteNumeros(prefixo).rightJustified(4, QLatin1Char('0')).right(4) +
                      SomenteNumeros(cedente).rightJustified(9, QLatin1Char('0')).right(9) +
                      SomenteNumeros(digito(cedenteDigito)).left(1).rightJustified(1, QLatin1Char('0')) +
                      t.rightJustified(7, QLatin1Char('0'));
    static const int pesos[] = {3, 7, 9, 1};
    int soma = 0;
    for (qsizetype i = s.size() - 1, k = 0; i >= 0; --i, ++k)
        soma += (s[i].unicode() - u'0') * pesos[k % 4];
    const int d = 11 - soma % 11;
    return d > 9 ? 0 : d;
}

void EscreverRemessa400(RegistroFixo::ArquivoSaida &arquivo, const CabecalhoRemessa400 &cab,
                        const std::vector<ParcelaRemessa> &parcelas)
{
    Linha h = Header().nova();
    h.set("prefixo", cab.agencia.trimmed())
        .set("dígito do prefixo", digito(cab.agenciaDigito))
        .set("cedente", cab.cedente.trimmed())
        .set("dígito do cedente", digito(cab.cedenteDigito))
        .set("empresa", TextoDoBanco(cab.empresaRazao.trimmed()))
        .set("data de gravação", cab.gravacao)
        .set("sequência da remessa", (long long)cab.sequencia);
    arquivo.gravar(Header(), h);

    const QString cnpj = NormalizarCNPJ(cab.empresaCNPJ);
    long long sequencia = 1;
    for (const ParcelaRemessa &p : parcelas) {
        try {
            const bool juridica = p.clientePessoa == QLatin1String("J");
            const QString nosso = QString::number(p.fatura).rightJustified(11, QLatin1Char('0')) +
                                  QString::number(DigitoNossoNumeroSicoob(cab.agencia, cab.cedente, cab.cedenteDigito, p.fatura));
            Linha d = Detalhe().nova();
            DefinirInscricao(d, "CPF/CNPJ", cnpj, true);
            DefinirInscricao(d, "CPF/CNPJ do pagador", juridica ? p.clienteCNPJ : p.clienteCPF, juridica);
            d.set("tipo de inscrição", cnpj.size() == 11 ? 1LL : 2LL)
                .set("prefixo", p.agencia.trimmed())
                .set("dígito do prefixo", digito(p.agenciaDigito))
                .set("conta", p.conta.trimmed())
                .set("dígito da conta", digito(p.contaDigito))
                .set("nosso número", nosso)
                .set("parcela", (long long)p.parcela)
                .set("número do título", (long long)p.fatura)
                .set("vencimento", p.vencimento)
                .set("valor", ArredondarDinheiro(p.valor))
                .set("prefixo cobrador", p.agencia.trimmed())
                .set("dígito do prefixo cobrador", digito(p.agenciaDigito))
                .set("emissão", p.emissao)
                // the plan's rate is daily: the layout takes it by the month
                .set("juros de mora", p.juroMora * Decimal(30))
                .set("multa", p.multa)
                .set("tipo de inscrição do pagador", juridica ? 2LL : 1LL)
                .set("pagador", TextoDoBanco(p.clienteNome))
                .set("endereço", EnderecoComNumero(p.clienteEndereco, p.clienteNumero, 37))
                .set("bairro", TextoDoBanco(p.clienteBairro))
                .set("CEP", SomenteNumeros(p.clienteCEP).left(8))
                .set("cidade", TextoDoBanco(p.clienteCidade))
                .set("UF", p.clienteUF)
                .set("sequência", ++sequencia);
            if (p.descontoVencimento > Decimal())
                d.set("data do desconto", p.vencimento).set("desconto", ArredondarDinheiro(p.descontoVencimento));
            arquivo.gravar(Detalhe(), d);
        } catch (const RegistroFixo::CampoInvalido &e) {
            throw RegistroFixo::CampoInvalido(QStringLiteral("Fatura %1: %2").arg(p.fatura).arg(e.motivo()));
        }
    }
    Linha t = Trailer().nova();
    t.set("sequência", ++sequencia);
    arquivo.gravar(Trailer(), t);
}

bool OcorrenciaDePagamento(const QString &codigo)
{
    return codigo == QLatin1String("05") || codigo == QLatin1String("06") || codigo == QLatin1String("15");
}

QString DescricaoOcorrencia(const QString &codigo)
{
    static const QHash<QString, QString> textos = {
        {QStringLiteral("02"), QStringLiteral("Confirmação de entrada")},
        {QStringLiteral("03"), QStringLiteral("Comando recusado")},
        {QStringLiteral("05"), QStringLiteral("Liquidação sem registro")},
        {QStringLiteral("06"), QStringLiteral("Liquidação normal")},
        {QStringLiteral("09"), QStringLiteral("Baixa de título")},
        {QStringLiteral("10"), QStringLiteral("Baixa solicitada")},
        {QStringLiteral("11"), QStringLiteral("Título em ser")},
        {QStringLiteral("14"), QStringLiteral("Alteração de vencimento")},
        {QStringLiteral("15"), QStringLiteral("Liquidação em cartório")},
        {QStringLiteral("23"), QStringLiteral("Encaminhado a protesto")},
        {QStringLiteral("27"), QStringLiteral("Confirmação de alteração de dados")},
    };
    return textos.value(codigo);
}

Retorno400 LerRetorno400(const QStringList &linhas)
{
    Retorno400 r;
    if (linhas.isEmpty() || !linhas.front().startsWith(QLatin1Char('0')))
        throw ArquivoBancoRecusado(QStringLiteral("O arquivo não começa pelo registro header (tipo 0) do retorno."));
    const QString &cabecalho = linhas.front();
    if (cabecalho.size() != DetalheRetorno().comprimento())
        throw ArquivoBancoRecusado(MensagemTamanhoRetorno(1, int(cabecalho.size()), QStringLiteral("header")) +
                                   QStringLiteral("\nNenhum título foi baixado."));
    const auto campo = [&](int posicao, int largura) { return cabecalho.mid(posicao - 1, largura).trimmed(); };
    r.identificacao.banco = campo(77, 3).toInt();
    r.identificacao.agencia = campo(27, 4);
    r.identificacao.cedente = campo(32, 8);
    std::vector<DetalheRetornoSicoob> detalhes;
    try {
        detalhes = LerDetalhesRetorno(linhas);
    } catch (const RegistroFixo::CampoInvalido &e) {
        throw ArquivoBancoRecusado(e.motivo() + QStringLiteral("\nNenhum título foi baixado."));
    }
    for (const DetalheRetornoSicoob &d : detalhes) {
        // every title of the header's cooperative, and all of one account (23-30)
        ConferirDetalheDoArquivo(d.linha, "agência", r.identificacao.agencia, d.prefixo);
        ConferirDetalheDoArquivo(d.linha, "conta", r.identificacao.conta, linhas[d.linha - 1].mid(22, 8));
        TituloRetorno t;
        t.linha = d.linha;
        t.chave = d.numeroTitulo.trimmed();
        t.ocorrencia = d.movimento.trimmed();
        t.descricaoOcorrencia = DescricaoOcorrencia(t.ocorrencia);
        t.pagamento = OcorrenciaDePagamento(t.ocorrencia);
        // the amount paid at 254-266 holds the interest; the discount granted
        // is at 241-253 and the rebate at 228-240
        DefinirPagamento(t, d.valorRecebido, d.juros, d.descontoConcedido + d.abatimento, d.tarifa);
        t.valorTitulo = d.valorTitulo;
        t.dataCredito = d.dataCredito;
        r.titulos.push_back(std::move(t));
    }
    return r;
}

} // namespace sicoob400
