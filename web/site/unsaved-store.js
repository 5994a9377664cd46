// The unsaved changes of the sheet being edited, kept in the page's IndexedDB so
// that they survive a reload or a closed tab: the sheet's name, its bytes as last
// saved, and the changes (the edited sheet's bitmap and grid, as the editor writes
// them). One sheet is edited at a time, so one entry is kept.
const DATABASE = "cutimage";
const STORE = "unsaved";
const KEY = "sheet";

function database() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(DATABASE, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(STORE);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

async function inStore(mode, action) {
  const db = await database();
  try {
    return await new Promise((resolve, reject) => {
      const transaction = db.transaction(STORE, mode);
      const request = action(transaction.objectStore(STORE));
      transaction.oncomplete = () => resolve(request.result);
      transaction.onerror = () => reject(transaction.error);
    });
  } finally {
    db.close();
  }
}

// {name, source, changes}, or undefined.
export const takeUnsaved = () => inStore("readonly", (store) => store.get(KEY));
export const keepUnsaved = (entry) => inStore("readwrite", (store) => store.put(entry, KEY));
export const forgetUnsaved = () => inStore("readwrite", (store) => store.delete(KEY));
