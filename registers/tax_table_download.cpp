/*
 * Holds the numbered list of tax table files and does the FTP side of fetching them. A run takes
 * its settings from daInstalacao, hands them to Conexao with an FtpClient and, after a true
 * answer, calls Download on that same client for one item after another. Trouble with the settings
 * travels in ConfiguracaoFtp::problema and is reported when Conexao is called. Failed attempts are
 * counted in one variable for the whole process, so the limit holds across separate runs of the
 * form.
 */
#include "tax_table_download.h"

#include "core/config/deployment.h"
#include "core/config/password_hash.h"
#include "core/net/ftp_client.h"
#include "core/refdata/import_layout.h"

#include <stdexcept>

namespace TabelasReceita {

// The list is built on the first call and the same vector is handed out afterwards, so references
// to its items stay valid while the program runs. Each numero is the item's position plus one,
// without gaps. ItemTabelaRFB relies on this: an item put in the middle means renumbering those
// after it, and the Importador::item values that point at them.
const std::vector<ItemDownload> &DescricaoTabelaRFB()
{
    static const std::vector<ItemDownload> itens = {
        {1, QStringLiteral("tab001.txt"), QStringLiteral("CFOP - Código Fiscal")},
        {2, QStringLiteral("tab002.txt"), QStringLiteral("UF - Unidade Federativa do Brasil")},
        {3, QStringLiteral("tab003.txt"), QStringLiteral("ESTADOS - Estados do Brasil")},
        {4, QStringLiteral("tab004.txt"), QStringLiteral("Paises")},
        {5, QStringLiteral("tab005.txt"), QStringLiteral("Municipios - Cidades do Brasil")},
        {6, QStringLiteral("tab006.txt"), QStringLiteral("ICMS - Situação Tributária ICMS")},
        {7, QStringLiteral("tab007.txt"), QStringLiteral("PIS  - Situação Tributária PIS")},
        {8, QStringLiteral("tab008.txt"), QStringLiteral("COFINS - Situacao Tributária COFINS")},
        {9, QStringLiteral("tab009.txt"), QStringLiteral("IPI - Situação Tributária IPI")},
        {10, QStringLiteral("tab010.txt"), QStringLiteral("Modelos - Modelo documento")},
        {11, QStringLiteral("tab011.txt"), QStringLiteral("Gênero - Tabela TIPI")},
        {12, QStringLiteral("tab012.txt"), QStringLiteral("Serviços - Tabela Serviços")},
        {13, QStringLiteral("tab013.txt"), QStringLiteral("Tipo CT  - Tipo Conhecimento de Transporte")},
        {14, QStringLiteral("tab014.txt"), QStringLiteral("Tipo CTE - Tipo Conhecimento de Transporte Eletrônico")},
        {15, QStringLiteral("tab015.txt"), QStringLiteral("Enquadramento IPI")},
        {16, QStringLiteral("tab016.txt"), QStringLiteral("Combustivel")},
        {17, QStringLiteral("tab017.txt"), QStringLiteral("CFOP devolução compra")},
        {18, QStringLiteral("tab018.txt"), QStringLiteral("CFOP geradora credito")},
        {19, QStringLiteral("tab435.txt"),
         QStringLiteral("Tabela 4.3.5(PIS/COFINS) - Código de Contribuição Social Apurada")},
        {20, QStringLiteral("tab436.txt"), QStringLiteral("Tabela 4.3.6(PIS/COFINS) - Tabela Código de Tipo de Crédito")},
        {21, QStringLiteral("tab437.txt"),
         QStringLiteral("Tabela 4.3.7(PIS/COFINS) - Tabela de Base de Cálculo do Crédito")},
        {22, QStringLiteral("tab438.txt"),
         QStringLiteral("Tabela 4.3.8(PIS/COFINS) - Tabela de Código de Ajustes de Contribuição ou Créditos")},
        {23, QStringLiteral("tab023.txt"),
         QStringLiteral("Tabela de Classificação de Itens de Energia Elétrica, Serviços de Comunicação e Telecomunicação")},
        {24, QStringLiteral("tab024.txt"), QStringLiteral("Tabela de Classes de Consumo de Água Canalizada")},
        {25, QStringLiteral("tab025.txt"), QStringLiteral("Tabela de Classes de Consumo de Gás Canalizado")},
        {26, QStringLiteral("tab026.txt"), QStringLiteral("Tabela de Faixa de Consumo de Energia Elétrica")},
        {27, QStringLiteral("tab4309.txt"),
         QStringLiteral("Tabela 4.3.09(PIS/COFINS) - Tabela de Alíquotas de Créditos Presumidos da Agroindústria")},
        {28, QStringLiteral("tab4310.txt"),
         QStringLiteral("Tabela 4.3.10(PIS/COFINS) - Tabela Produtos Sujeitos à Incidência Monofásica da Contribuição "
                        "Social – Alíquotas Diferenciadas (CST 02 e 04)")},
        {29, QStringLiteral("tab4311.txt"),
         QStringLiteral("Tabela 4.3.11(PIS/COFINS) - Tabela Produtos Sujeitos à Incidência Monofásica da Contribuição "
                        "Social – Alíquotas por Unidade de Medida de Produto - (CST 03 e 04)")},
        {30, QStringLiteral("tab4312.txt"),
         QStringLiteral("Tabela 4.3.12(PIS/COFINS) - Tabela Produtos Sujeitos à Substituição Tributária da "
                        "Contribuição Social (CST 05)")},
        {31, QStringLiteral("tab4313.txt"),
         QStringLiteral("Tabela 4.3.13(PIS/COFINS) - Tabela Produtos Sujeitos à Alíquota Zero da Contribuição Social "
                        "(CST 06)")},
        {32, QStringLiteral("tab4314.txt"),
         QStringLiteral("Tabela 4.3.14(PIS/COFINS) - Tabela Operações com Isenção da Contribuição Social")},
        {33, QStringLiteral("tab4315.txt"),
         QStringLiteral("Tabela 4.3.15(PIS/COFINS) - Tabela Operações sem Incidência da Contribuição Social")},
        {34, QStringLiteral("tab4316.txt"),
         QStringLiteral("Tabela 4.3.16(PIS/COFINS) - Tabela Operações com Suspensão da Contribuição Social (CST 09)")},
        {35, QStringLiteral("tab4317.txt"),
         QStringLiteral("Tabela 4.3.17(PIS/COFINS) - Tabela Outros Produtos e Operações Sujeitos à Alíquotas "
                        "Diferenciadas (CST 02)")},
        {36, QStringLiteral("servico.txt"), QStringLiteral("Tabela de Serviços")},
        {37, QStringLiteral("plano.txt"), QStringLiteral("Plano Contas Referencial")},
    };
    return itens;
}

const ItemDownload &ItemTabelaRFB(int numero)
{
    const auto &itens = DescricaoTabelaRFB();
    // Numero 28 gives index 27, the tab4310.txt entry; 0, negative numbers and 38 throw.
    if (numero < 1 || numero > int(itens.size()))
        throw std::out_of_range("item de download inexistente");
    return itens.at(size_t(numero - 1));
}

// Settings that cannot be used come back with problema filled, so the caller can pass the result
// to Conexao unchecked. Host, port and time limit are trimmed; user and password are taken exactly
// as stored, since a space may belong to them.
ConfiguracaoFtp ConfiguracaoFtp::daInstalacao()
{
    Deployment &d = Deployment::current();
    ConfiguracaoFtp c;
    c.host = d.value(ChaveServidor).trimmed();
    c.usuario = d.value(ChaveUsuario);
    bool ok = false;
    const int porta = d.value(ChavePorta).trimmed().toInt(&ok);
    // A missing, non-numeric or out-of-range port leaves the default: "2121" is taken, while "0",
    // "70000" and "abc" leave 21.
    if (ok && porta > 0 && porta < 65536)
        c.porta = porta;
    const int tempo = d.value(ChaveTempoLimite).trimmed().toInt(&ok);
    // The ceiling also keeps the later conversion to milliseconds well inside an int: 3600 * 1000
    // = 3600000. Other values leave 30.
    if (ok && tempo > 0 && tempo <= 3600)
        c.tempoLimite = tempo;
    // Without a host the password is not touched, neither unsealed nor sealed in place.
    if (c.host.isEmpty()) {
        c.problema = QStringLiteral("O servidor das tabelas da Receita não está configurado (%1 em %2).")
                         .arg(ChaveServidor, QLatin1String(Deployment::FileName));
        return c;
    }
    const QString selada = d.value(ChaveSenha);
    if (!selada.isEmpty() && !passwords::isSealed(selada)) {
        // typed in clear by the installer: used, and sealed in its place
        c.senha = selada;
        // c.senha already holds the password here, so a failure to seal or store it does not stop
        // this connection.
        try {
            d.setValue(ChaveSenha, d.seal(selada));
        } catch (const std::exception &) {
            // no installation key yet: it stays clear until there is one
        }
    } else if (!selada.isEmpty()) {
        // On failure c.senha stays empty and problema is set, which makes Conexao give up before
        // contacting the server, so a wrong key uses up none of the attempts.
        try {
            c.senha = d.unseal(selada);
        } catch (const std::exception &) {
            // the reason may quote the sealed text: it is not passed on
            c.problema = QStringLiteral("A senha do servidor das tabelas da Receita (%1) não abre com a chave desta "
                                        "instalação. Grave-a novamente.")
                             .arg(ChaveSenha);
        }
    }
    return c;
}

namespace {
// Raised only in Conexao, and a successful connection does not set it back: two failures, a
// success and one more failure make 3, and the next call is refused.
int tentativas = 0;
}

int TentativasConexao() { return tentativas; }
void ZerarTentativasConexao() { tentativas = 0; }

// `status` must hold a callable, since it is called without a test, while `motivo` may be null.
// After false the caller has nothing to close; after true it must call desconectar itself.
bool Conexao(FtpClient &ftp, const ConfiguracaoFtp &cfg, const Status &status, QString *motivo)
{
    const auto falhou = [motivo](const QString &texto) {
        if (motivo)
            *motivo = texto;
        return false;
    };
    if (tentativas >= LimiteTentativas)
        return falhou(AvisoServidorOcupado);
    status(QStringLiteral("Autenticando...[%1]").arg(tentativas));
    // Tested before the client is set up: a settings problem is shown and returned but not counted
    // as an attempt.
    if (!cfg.problema.isEmpty()) {
        status(cfg.problema);
        return falhou(cfg.problema);
    }
    ftp.setServidor(cfg.host, cfg.porta);
    ftp.setCredenciais(cfg.usuario, cfg.senha);
    ftp.setPassivo(true);
    // The settings hold seconds and the client takes milliseconds, so 30 becomes 30000 here and
    // for the stalled wait below.
    ftp.setTempoConexao(cfg.tempoLimite * 1000);
    ftp.setTempoParado(cfg.tempoLimite * 1000);
    const FtpClient::Resultado r = ftp.conectar();
    if (r.ok) {
        status(QStringLiteral("Conectado..."));
        if (motivo)
            motivo->clear();
        return true;
    }
    ftp.desconectar();
    // A cancel returns before the counter is reached, so it does not bring the limit nearer.
    if (r.falha == FtpClient::Falha::Cancelada)
        return falhou(r.erro);
    // the server's reply code, never the words: the port or the host's
    // name in the message may hold a 450
    if (r.resposta == 450)
        status(QStringLiteral("Falha !!!"));
    else
        ++tentativas;
    return falhou(r.erro);
}

ResultadoDownload Download(FtpClient &ftp, const QString &pasta, const ItemDownload &item)
{
    // Needs the client connected by Conexao. AtualizaTabela builds its path with the same
    // CaminhoSemCaixa call, so the import looks for the file where this put it.
    const FtpClient::Resultado r =
        ftp.baixar(PastaRemota + item.arquivo, ImportacaoReferencia::CaminhoSemCaixa(pasta, item.arquivo));
    ResultadoDownload d;
    if (r.ok) {
        // The number is padded to two digits and the description to 110 characters, so that
        // "Concluído" lines up in a fixed-pitch list. leftJustified does not cut here, so a longer
        // description pushes the word to the right.
        d.linha = QStringLiteral("Copiando...[%1] %2 Concluído")
                      .arg(item.numero, 2, 10, QLatin1Char('0'))
                      .arg(item.descricao.leftJustified(110, QLatin1Char(' ')));
        return d;
    }
    d.motivo = r.erro;
    // interrompe stays false for a file-level failure, so the caller's loop goes on; motivo is
    // filled all the same.
    if (r.falha == FtpClient::Falha::Arquivo) {
        d.linha = QStringLiteral("Tabela %1 não encontrada !!!").arg(item.arquivo);
        return d;
    }
    // Every other kind of failure, a cancel among them, tells the caller to leave the remaining
    // items alone.
    d.interrompe = true;
    d.linha = QStringLiteral("Tabela %1 não baixada: %2").arg(item.arquivo, r.erro);
    return d;
}

} // namespace TabelasReceita
