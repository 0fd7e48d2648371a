#include "order_remittance.h"

#include "sicoob_files.h"

std::optional<FamiliaCNAB240> FamiliaDoBanco(int banco)
{
    for (FamiliaCNAB240 f :
         {FamiliaCNAB240::Sicoob, FamiliaCNAB240::Caixa, FamiliaCNAB240::Itau, FamiliaCNAB240::BancoBrasil})
        if (BancoDaFamilia(f) == banco)
            return f;
    return std::nullopt;
}

QString NomeArquivoPedido(const ParcelaRemessa &atual, int sequencia, const QString &layout)
{
    return QStringLiteral("%1_%2_%3_%4.txt")
        .arg(layout, NomeArquivoSeguro(atual.agencia.trimmed()), NomeArquivoSeguro(atual.conta.trimmed()),
             QString::number(sequencia).rightJustified(6, QLatin1Char('0')));
}

RemessaGravada GerarRemessaPedido(Connection &c, int empresa, const std::vector<ParcelaRemessa> &parcelas,
                                  const ParcelaRemessa &atual, const QString &pasta, const QDate &hoje,
                                  const QString &convenioFixo)
{
    const std::optional<FamiliaCNAB240> familia = FamiliaDoBanco(atual.banco);
    if (!familia)
        throw ArquivoBancoRecusado(QStringLiteral("CNAB Não Programado para o banco :%1").arg(atual.banco));
    for (const ParcelaRemessa &p : parcelas)
        if (p.codigoCobranca != atual.codigoCobranca)
            throw ArquivoBancoRecusado(
                QStringLiteral("As parcelas do pedido são de cobranças diferentes (%1 e %2): gere uma remessa por "
                               "cobrança.")
                    .arg(atual.codigoCobranca)
                    .arg(p.codigoCobranca));
    const EmpresaArquivo e = LerEmpresaArquivo(c, empresa);
    return GravarRemessa(
        c, empresa, atual.codigoCobranca, pasta, [&](int sequencia) { return NomeArquivoPedido(atual, sequencia); },
        240, [&](RegistroFixo::ArquivoSaida &a, int sequencia) {
            CabecalhoCNAB240 cab;
            cab.banco = atual.banco;
            cab.agencia = atual.agencia;
            cab.agenciaDigito = atual.agenciaDigito;
            cab.conta = atual.conta;
            cab.contaDigito = atual.contaDigito;
            cab.convenio = atual.convenio;
            cab.convenioFixo = convenioFixo;
            cab.cedente = atual.cedente;
            cab.hora = QTime::currentTime();
            cab.empresaCNPJ = e.cnpj;
            cab.empresaRazao = e.razao;
            cab.sequencia = sequencia;
            cab.geracao = hoje;
            EscreverRemessaCNAB240(a, *familia, cab, parcelas);
        },
        parcelas);
}
