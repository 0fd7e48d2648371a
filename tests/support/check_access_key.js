// Checks each access key given on the command line with the vendored
// checker (br-validate-dfe-access-key); prints the keys it refuses and
// exits 1 when there is one.
const validar = require('./br-validate-dfe-access-key/index.js').default;
const recusadas = process.argv.slice(2).filter((chave) => !validar(chave));
recusadas.forEach((chave) => console.log(chave));
process.exit(recusadas.length ? 1 : 0);
