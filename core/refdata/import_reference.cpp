/*
 * Turns the reference text files into rows of the registers. An importer describes its table,
 * builds a reader that makes one record of each line it keeps, and hands both to ImportarCodigos
 * with the file's path. The tables of ImportarTabelasIN1052 take another path: they are all read
 * first and then written in one transaction. A line that breaks a rule throws LinhaInvalida with
 * its number in the file.
 */
#include "import_reference.h"

#include "import_rfb_tables.h"

#include "core/data/connection.h"
#include "core/utils/text_routines.h"

#include <QFileInfo>

namespace ImportacaoReferencia {

namespace {

bool linhaEmBranco(const QString &l) { return Aparar(l).isEmpty(); }

int codigoInteiro(const QString &campo, int linha, const QString &oQue) { return CodigoDoArquivo(campo, linha, oQue); }

// a numeric code of a municipality field; a blank one stands for zeros
// ("000000", "0000000")
int codigoMunicipal(const QString &campo, int linha, const QString &oQue)
{
    // CodigoDoArquivo refuses an empty text as not a whole number, so a blank field has to be
    // answered before it. A municipality line that ends before column 94 thus gets ESTADUAL 0.
    return Aparar(campo).isEmpty() ? 0 : codigoInteiro(campo, linha, oQue);
}

QString caminhoImportacao(const QString &pastaSistema, const QString &arquivo)
{
    // Folder and file are both looked up without regard to case, so "Importacao/CFOP.TXT" is found
    // on a case-sensitive file system too.
    return CaminhoSemCaixa(PastaImportacao(pastaSistema), arquivo);
}

QString nomeImportacao(const QString &arquivo) { return QStringLiteral("IMPORTACAO\\") + arquivo; }

// code, then a description: the rows of cfop.txt, NatJuridica.txt and cnae.txt
struct LeiauteCodigoDescricao {
    int larguraCodigo;    // the code field
    // May be less than the field's width: the CNAE field takes 8 characters and its code the first
    // 7, with the description still starting at column 9.
    int digitosCodigo;    // the characters of it that are the code
    int larguraDescricao; // kept of the description, upper-cased
    QString oQue;         // the code, in messages
    QList<QPair<QString, QVariant>> fixas; // further columns, the same in every row
};

LeitorRegistros leitorCodigoDescricao(const TabelaCodigo &t, const LeiauteCodigoDescricao &l)
{
    // The table and the layout are copied into the reader, so it does not depend on the caller's
    // arguments staying alive.
    return [t, l](const QStringList &linhas) {
        std::vector<Registro> r;
        for (int i = 0; i < linhas.size(); ++i) {
            const QString &linha = linhas.at(i);
            if (linhaEmBranco(linha))
                continue;
            // With widths 8 and 7, "0111301 Cultivo" gives the field "0111301", the code 111301
            // and the description "Cultivo".
            const QString campo = CampoFixo(linha, 1, l.larguraCodigo).left(l.digitosCodigo);
            const int codigo = codigoInteiro(campo, i + 1, l.oQue);
            const QString descricao = CampoFixo(linha, l.larguraCodigo + 1, 255);
            Registro reg;
            reg.linha = i + 1;
            // The key is made from the number, not from the text, so "0101" and "101" are the same
            // key, while the status line keeps the zeros as the file has them.
            reg.chave = QString::number(codigo);
            reg.status = QStringLiteral("%1-%2").arg(campo, descricao);
            reg.colunas = {{t.colunaChave, codigo},
                           {QStringLiteral("DESCRICAO"), Maiusculas(descricao).left(l.larguraDescricao)}};
            reg.colunas += l.fixas;
            r.push_back(reg);
        }
        return r;
    };
}

Resultado arquivoAusente(const QString &mensagem)
{
    Resultado r;
    r.erro = mensagem;
    return r;
}

} // namespace

QString PastaImportacao(const QString &pastaSistema)
{
    return CaminhoSemCaixa(pastaSistema, QStringLiteral("IMPORTACAO"));
}

Resultado ImportarMunicipios(Connection &c, const QString &pastaSistema, const Progresso &progresso)
{
    const QString nome = QStringLiteral("municipios.txt");
    const TabelaCodigo t{QStringLiteral("MUNICIPIO"), QStringLiteral("CODIGO"), QString(),
                         QStringLiteral("o município %1 já está cadastrado"), nomeImportacao(nome)};
    return ImportarCodigos(
        c, {caminhoImportacao(pastaSistema, nome), nomeImportacao(nome), true}, t,
        [](const QStringList &linhas) {
            std::vector<Registro> r;
            for (int i = 0; i < linhas.size(); ++i) {
                const QString &linha = linhas.at(i);
                const int n = i + 1;
                if (linhaEmBranco(linha))
                    continue;
                // Columns of a line: code 1-10, name 11-67, state 68-69, Receita Federal code
                // 70-82, IBGE code 83-93, state's own code 94-103. The fields touch, so changing
                // one width shifts all that follow.
                const int codigo = codigoInteiro(CampoFixo(linha, 1, 10), n, QStringLiteral("o código do município"));
                // Only a code of zero gets here and is skipped; a blank or negative one has
                // already thrown.
                if (codigo <= 0)
                    continue;
                const QString municipio = CampoFixo(linha, 11, 57);
                // a state the register does not hold would leave the city of
                // no state (a line cut before it has none)
                const QString uf = CampoFixo(linha, 68, 2);
                const int estado = CodigoUF(uf.trimmed());
                // Only a state that has text and is not found stops the import. A blank one
                // passes, and the row keeps what CodigoUF gave for it.
                if (estado == 0 && !uf.trimmed().isEmpty())
                    throw LinhaInvalida(n, QStringLiteral("o estado \"%1\" não está no cadastro de estados").arg(uf));
                Registro reg;
                reg.linha = n;
                reg.chave = QString::number(codigo);
                // The name goes on as read, with any padding inside its 57 characters and without
                // the capitals that the other tables' descriptions get.
                reg.status = municipio;
                reg.colunas = {
                    {QStringLiteral("CODIGO"), codigo},
                    {QStringLiteral("MUNICIPIO"), municipio},
                    {QStringLiteral("ESTADO"), estado},
                    {QStringLiteral("RECEITA_FEDERAL"),
                     codigoMunicipal(CampoFixo(linha, 70, 13), n, QStringLiteral("o código da Receita Federal"))},
                    {QStringLiteral("IBGE"), codigoMunicipal(CampoFixo(linha, 83, 11), n, QStringLiteral("o código do IBGE"))},
                    {QStringLiteral("ESTADUAL"),
                     codigoMunicipal(CampoFixo(linha, 94, 10), n, QStringLiteral("o código estadual"))},
                };
                r.push_back(reg);
            }
            return r;
        },
        progresso);
}

Resultado ImportarCFOP(Connection &c, const QString &pastaSistema, const Progresso &progresso)
{
    const QString nome = QStringLiteral("cfop.txt");
    const TabelaCodigo t{QStringLiteral("CFOP"), QStringLiteral("CFOP")};
    // Code and description touch in this file: "5102Venda" gives 5102 and "VENDA".
    return ImportarCodigos(c, {caminhoImportacao(pastaSistema, nome), nomeImportacao(nome), true}, t,
                           leitorCodigoDescricao(t, {4, 4, 250, QStringLiteral("o CFOP")}), progresso);
}

Resultado ImportarNaturezaJuridica(Connection &c, const QString &pastaSistema, const Progresso &progresso)
{
    const QString nome = QStringLiteral("NatJuridica.txt");
    const QString caminho = caminhoImportacao(pastaSistema, nome);
    // Tested before ImportarCodigos is called, so a missing file is answered with this message and
    // no import is started.
    if (!QFileInfo::exists(caminho))
        return arquivoAusente(QStringLiteral("Arquivo %1 não encontrado !!!").arg(nomeImportacao(nome)));
    const TabelaCodigo t{QStringLiteral("NATUREZA_JURIDICA"), QStringLiteral("CODIGO")};
    // GRUPO is not in the file; it goes as 0 in every row read from it.
    return ImportarCodigos(
        c, {caminho, nomeImportacao(nome), false}, t,
        leitorCodigoDescricao(t, {4, 4, 200, QStringLiteral("o código"), {{QStringLiteral("GRUPO"), 0}}}), progresso);
}

Resultado ImportarCNAE(Connection &c, const QString &pastaSistema, const Progresso &progresso)
{
    const QString nome = QStringLiteral("cnae.txt");
    const QString caminho = caminhoImportacao(pastaSistema, nome);
    if (!QFileInfo::exists(caminho))
        return arquivoAusente(QStringLiteral("Arquivo %1 não encontrado !!!").arg(nomeImportacao(nome)));
    const TabelaCodigo t{QStringLiteral("CNAE"), QStringLiteral("CNAE")};
    return ImportarCodigos(c, {caminho, nomeImportacao(nome), false}, t,
                           leitorCodigoDescricao(t, {8, 7, 255, QStringLiteral("o CNAE")}), progresso);
}

Resultado ImportarPlanoRFB(Connection &c, const QString &arquivo, const Progresso &progresso)
{
    if (!QFileInfo::exists(arquivo))
        return arquivoAusente(ArquivoPlanoRFB);
    const TabelaCodigo t{QStringLiteral("PLANO_CONTAS_RFB"), QStringLiteral("CONTA"), QStringLiteral("CODIGO")};
    return ImportarCodigos(
        c, {arquivo, ArquivoPlanoRFB, false}, t,
        [](const QStringList &linhas) {
            std::vector<Registro> r;
            for (int i = 0; i < linhas.size(); ++i) {
                // The cut does not shorten a description: an account of at most 100 characters,
                // the separator and 100 of description need 201. A line whose first ";" comes
                // after character 255 counts as having none.
                const QString linha = linhas.at(i).left(255);
                const qsizetype separador = linha.indexOf(QLatin1Char(';'));
                // A line without a separator is passed over, not refused, and so are blank lines.
                if (separador < 0)
                    continue;
                // The account is trimmed only to test whether it is empty. Blanks around it stay
                // in the key, so " 1.01" and "1.01" are different accounts.
                const QString conta = linha.left(separador);
                if (Aparar(conta).isEmpty())
                    throw LinhaInvalida(i + 1, QStringLiteral("a conta está vazia"));
                if (conta.size() > 100)
                    throw LinhaInvalida(i + 1, QStringLiteral("a conta tem mais de 100 caracteres"));
                Registro reg;
                reg.linha = i + 1;
                reg.chave = conta;
                reg.status = conta;
                // Only the first ";" separates: "1.01;Ativo;x" gives the account "1.01" and the
                // description "ATIVO;X".
                reg.colunas = {{QStringLiteral("CONTA"), conta},
                               {QStringLiteral("DESCRICAO"), Maiusculas(linha.mid(separador + 1, 100))}};
                r.push_back(reg);
            }
            return r;
        },
        progresso);
}

Resultado ImportarTabelasIN1052(Connection &c, const QString &pastaSistema, const QDate &hoje, const Progresso &progresso)
{
    return EmUmaTransacao(c, [&](Resultado &r) {
        // The first loop reads and checks all the tables, the second writes them, so a bad line in
        // the last file is found before the first table's rows are written.
        std::vector<TabelaRFBLida> tabelas;
        int total = 0;
        for (const QString &tabela : TabelasRFB()) {
            // The dots leave the name, so a table "1.2.3" would be read from "tb123.txt". The copy
            // is needed because remove() changes the string it is called on.
            const QString nome = QStringLiteral("tb%1.txt").arg(QString(tabela).remove(QLatin1Char('.')));
            const QByteArray conteudo = LerArquivo(caminhoImportacao(pastaSistema, nome), nomeImportacao(nome), true);
            tabelas.push_back(LerLinhas<TabelaRFBLida>(conteudo, nomeImportacao(nome), [&](const QStringList &linhas) {
                return LerTabelaRFB(tabela, linhas, LeituraRFB::Carga);
            }));
            // The progress total counts the rows held for writing, while the result's read count
            // comes from the reader's own figure; the two need not be equal.
            total += int(tabelas.back().linhas.size());
            r.lidas += tabelas.back().lidas;
        }
        // Created only after the reading loop, because it needs the total of all tables. The same
        // object goes through every table, so progress runs on and does not restart at each one.
        Andamento andamento(progresso, total);
        for (const TabelaRFBLida &t : tabelas) {
            const ContagemRFB n = GravarTabelaRFB(c, t, hoje, andamento);
            r.inseridas += n.inseridas;
            r.atualizadas += n.atualizadas;
        }
        // Comes after the last table and inside the same transaction as the rows.
        LimparDatasProvisorias(c);
    });
}

} // namespace ImportacaoReferencia
